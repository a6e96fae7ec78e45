/*
 * Fills a key table from a JSON settings asset, where each property is named after the struct
 * member it sets and its value is the string that records store their data under.
 */
#include "persistence/data_keys.h"

#include <nlohmann/json.hpp>

#include "persistence/settings_asset.h"

namespace lumen {

std::optional<DataKeys> DataKeys::LoadAsset(const std::string& name) {
  return LoadSettingsAsset<DataKeys>(name, [](const SettingsReader& r, DataKeys& k) {
    // Changing a value makes records look under the new key, so data saved under the old one reads
    // as absent.
    r.Read("GameData_TutorialStatus", k.GameData_TutorialStatus);
    r.Read("GameData_UITutorialStatus", k.GameData_UITutorialStatus);
    r.Read("GameData_EventTutorialStatus", k.GameData_EventTutorialStatus);
    r.Read("GameData_HelpStatus", k.GameData_HelpStatus);
    r.Read("GameData_Play_Count", k.GameData_Play_Count);
    r.Read("GameData_Current_Area", k.GameData_Current_Area);
    r.Read("DecorData_DecorData", k.DecorData_DecorData);
    r.Read("TaskData_TaskData", k.TaskData_TaskData);
    r.Read("GiftData_Task_Gift_Progress", k.GiftData_Task_Gift_Progress);
    r.Read("Assigned_TaskData", k.Assigned_TaskData);
  });
}

}  // namespace lumen
