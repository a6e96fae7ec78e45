/*
 * Converts saved task progress to and from JSON, a task entry holding its key and a nested list of
 * sub-task entries.
 */
#include "meta/tasks/task_progress.h"

#include <nlohmann/json.hpp>

#include "platform/save/json_fields.h"

namespace lumen {

void to_json(nlohmann::json& j, const SubTaskProgress& p) { j = {{"key", p.key}, {"decor_id", p.decor_id}}; }

void from_json(const nlohmann::json& j, SubTaskProgress& p) {
  if (!j.is_object()) throw std::invalid_argument("a sub-task progress must be an object");
  // Starting from a fresh value keeps old contents of a reused object from mixing with what is
  // read.
  p = SubTaskProgress{};
  ReadField(j, "key", p.key);
  ReadField(j, "decor_id", p.decor_id);
}

void to_json(nlohmann::json& j, const TaskProgress& p) { j = {{"key", p.key}, {"subTasks", p.subTasks}}; }

void from_json(const nlohmann::json& j, TaskProgress& p) {
  if (!j.is_object()) throw std::invalid_argument("a task progress must be an object");
  p = TaskProgress{};
  ReadField(j, "key", p.key);
  ReadField(j, "subTasks", p.subTasks);
}

}  // namespace lumen
