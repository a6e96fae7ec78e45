#include "persistence/task_progress.h"

#include <nlohmann/json.hpp>

#include "platform/save/json_fields.h"

namespace lumen {

// Fields one by one: initializer lists copy every value again, and progress is converted whole
// on every save.
void to_json(nlohmann::json& j, const SubTaskProgress& p) {
  j = nlohmann::json::object();
  j["key"] = p.key;
  j["decor_id"] = p.decor_id;
}

void from_json(const nlohmann::json& j, SubTaskProgress& p) {
  if (!j.is_object()) throw std::invalid_argument("a sub-task progress must be an object");
  p = SubTaskProgress{};
  ReadField(j, "key", p.key);
  ReadField(j, "decor_id", p.decor_id);
}

void to_json(nlohmann::json& j, const TaskProgress& p) {
  j = nlohmann::json::object();
  j["key"] = p.key;
  j["subTasks"] = p.subTasks;
}

void from_json(const nlohmann::json& j, TaskProgress& p) {
  if (!j.is_object()) throw std::invalid_argument("a task progress must be an object");
  p = TaskProgress{};
  ReadField(j, "key", p.key);
  ReadField(j, "subTasks", p.subTasks);
}

}  // namespace lumen
