/*
 * Reads the save-key table from a settings asset, starting from the defaults in DataKeys. The JSON
 * names match the members, while their values are the keys used in save files.
 */
#include "persistence/data_keys.h"

#include <nlohmann/json.hpp>

#include "persistence/settings_asset.h"
#include "platform/save/json_fields.h"

namespace lumen {

std::optional<DataKeys> DataKeys::LoadAsset(const std::string& name) {
  return LoadSettingsAsset<DataKeys>(name, [](const nlohmann::json& j, DataKeys& k) {
    ReadField(j, "GameData_TutorialStatus", k.GameData_TutorialStatus);
    ReadField(j, "GameData_UITutorialStatus", k.GameData_UITutorialStatus);
    ReadField(j, "GameData_EventTutorialStatus", k.GameData_EventTutorialStatus);
    ReadField(j, "GameData_HelpStatus", k.GameData_HelpStatus);
    // If the asset omits this field, "play_count" stays in use; a different value makes records
    // look under another key, leaving progress stored under the old one unread.
    ReadField(j, "GameData_Play_Count", k.GameData_Play_Count);
    ReadField(j, "GameData_Current_Area", k.GameData_Current_Area);
    ReadField(j, "DecorData_DecorData", k.DecorData_DecorData);
    ReadField(j, "TaskData_TaskData", k.TaskData_TaskData);
    ReadField(j, "GiftData_Task_Gift_Progress", k.GiftData_Task_Gift_Progress);
    ReadField(j, "Assigned_TaskData", k.Assigned_TaskData);
  });
}

}  // namespace lumen
