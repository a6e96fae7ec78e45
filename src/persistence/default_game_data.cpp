/*
 * Reads the first-run values from a settings asset over the struct's own defaults, so an asset
 * without "Stars" gives 0 stars and one without "areaTypeStates" lists no areas.
 */
#include "persistence/default_game_data.h"

#include <nlohmann/json.hpp>

#include "persistence/settings_asset.h"
#include "platform/save/json_fields.h"

namespace lumen {

std::optional<DefaultGameData> DefaultGameData::LoadAsset(const std::string& name) {
  return LoadSettingsAsset<DefaultGameData>(name, [](const nlohmann::json& j, DefaultGameData& d) {
    ReadField(j, "TutorialStatus", d.TutorialStatus);
    ReadField(j, "HelpStatus", d.HelpStatus);
    ReadField(j, "Stars", d.Stars);
    ReadField(j, "Gems", d.Gems);
    ReadField(j, "CurrentArea", d.CurrentArea);
    ReadField(j, "areaTypeStates", d.areaTypeStates);
  });
}

}  // namespace lumen
