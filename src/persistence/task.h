#pragma once
// Catalogue records: a task and its sub-tasks, stored field by field under these names.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/task_type.h"

namespace lumen {

struct SubTask {
  /// Names the item in the area and its assets.
  std::string key;
  /// Star cost of doing this sub-task.
  std::int32_t stars = 1;
  /// Gem cost of the festival option.
  std::int32_t gems = 0;
  /// Comma-separated DecorOptionType numbers, one per option; absent (no text at all) in the
  /// key-and-stars form until set.
  std::optional<std::string> optionsTypes = std::string("0,0,0");
  /// Number reported with the sub-task's analytics event.
  std::int32_t id = 0;

  SubTask() = default;
  /// Sets only `key` and `stars`; `gems` and `id` are 0 and `optionsTypes` is absent.
  SubTask(std::string key, std::int32_t stars) : key(std::move(key)), stars(stars), optionsTypes(std::nullopt) {}

  bool operator==(const SubTask&) const = default;
};

struct Task {
  /// Identifies the task within its area; equals the key of its TaskProgress.
  std::string key;
  std::string desc;
  std::string eventDesc;
  TaskType type = TaskType::Decor;
  /// In the order in which they are done.
  std::vector<SubTask> subTasks;

  bool operator==(const Task&) const = default;
};

void to_json(nlohmann::json& j, const SubTask& s);
/// Throws on a field of the wrong kind; missing fields keep the no-argument defaults.
void from_json(const nlohmann::json& j, SubTask& s);
void to_json(nlohmann::json& j, const Task& t);
void from_json(const nlohmann::json& j, Task& t);

}  // namespace lumen
