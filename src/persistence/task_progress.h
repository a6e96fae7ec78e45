#pragma once
// Saved progress of one task: one entry per sub-task done, in the order they were done.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace lumen {

struct SubTaskProgress {
  /// The sub-task's key.
  std::string key;
  /// The option saved: 0 none, 1-3 a decoration option, 4 the festive look, 1 a single item,
  /// -1 a sub-task without options.
  std::int32_t decor_id = 0;

  SubTaskProgress() = default;
  SubTaskProgress(std::string key, std::int32_t decorId) : key(std::move(key)), decor_id(decorId) {}
  bool operator==(const SubTaskProgress&) const = default;
};

struct TaskProgress {
  std::string key;
  std::vector<SubTaskProgress> subTasks;

  TaskProgress() = default;
  /// Starts the list with `first`.
  TaskProgress(std::string key, SubTaskProgress first) : key(std::move(key)), subTasks{std::move(first)} {}
  bool operator==(const TaskProgress&) const = default;
};

void to_json(nlohmann::json& j, const SubTaskProgress& p);
void from_json(const nlohmann::json& j, SubTaskProgress& p);
void to_json(nlohmann::json& j, const TaskProgress& p);
void from_json(const nlohmann::json& j, TaskProgress& p);

}  // namespace lumen
