/*
 * Converts catalogue tasks to and from JSON. The library finds these functions by argument type,
 * so converting a Task's `subTasks` list runs the SubTask pair for each element.
 */
#include "persistence/task.h"

#include <nlohmann/json.hpp>

#include "platform/save/json_fields.h"

namespace lumen {

// Fields are assigned one by one: building objects from initializer lists copies every value
// again, and records are converted whole on every save.
void to_json(nlohmann::json& j, const SubTask& s) {
  j = nlohmann::json::object();
  j["key"] = s.key;
  j["stars"] = s.stars;
  j["gems"] = s.gems;
  // Absence is written as an explicit null, since a missing key would read back as the default
  // "0,0,0".
  j["optionsTypes"] = s.optionsTypes ? nlohmann::json(*s.optionsTypes) : nlohmann::json(nullptr);
  j["id"] = s.id;
}

void from_json(const nlohmann::json& j, SubTask& s) {
  if (!j.is_object()) throw std::invalid_argument("a sub-task must be an object");
  // Resetting first keeps values from the object's earlier contents out of fields the JSON lacks.
  s = SubTask{};
  ReadField(j, "key", s.key);
  ReadField(j, "stars", s.stars);
  ReadField(j, "gems", s.gems);
  ReadField(j, "optionsTypes", s.optionsTypes);
  ReadField(j, "id", s.id);
}

void to_json(nlohmann::json& j, const Task& t) {
  j = nlohmann::json::object();
  j["key"] = t.key;
  j["desc"] = t.desc;
  j["eventDesc"] = t.eventDesc;
  // The type is stored as its number, so renumbering TaskType would change the meaning of stored
  // tasks.
  j["type"] = static_cast<std::int32_t>(t.type);
  j["subTasks"] = t.subTasks;
}

void from_json(const nlohmann::json& j, Task& t) {
  if (!j.is_object()) throw std::invalid_argument("a task must be an object");
  t = Task{};
  ReadField(j, "key", t.key);
  ReadField(j, "desc", t.desc);
  ReadField(j, "eventDesc", t.eventDesc);
  ReadField(j, "type", t.type);
  ReadField(j, "subTasks", t.subTasks);
}

}  // namespace lumen
