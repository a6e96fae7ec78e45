#pragma once
// The key table shared by every record; one configuration asset. The values here are the
// keys the asset starts with.
#include <optional>
#include <string>

namespace lumen {

struct DataKeys {
  std::string GameData_TutorialStatus = "tutorial_status";
  std::string GameData_UITutorialStatus = "ui_tutorial_status";
  std::string GameData_EventTutorialStatus = "event_tutorial_status";
  std::string GameData_HelpStatus = "help_status";
  std::string GameData_Play_Count = "play_count";
  std::string GameData_Current_Area = "current_area";
  std::string DecorData_DecorData = "decor_data";
  std::string TaskData_TaskData = "task_data";
  std::string GiftData_Task_Gift_Progress = "task_gift_progress";
  std::string Assigned_TaskData = "assigned_task_data";

  /// The asset settings/`name`; fields it leaves out keep their defaults. nullopt, logged,
  /// when it is missing or malformed.
  static std::optional<DataKeys> LoadAsset(const std::string& name);
};

}  // namespace lumen
