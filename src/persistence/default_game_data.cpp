#include "persistence/default_game_data.h"

#include <nlohmann/json.hpp>

#include <string>

#include "persistence/settings_asset.h"

namespace lumen {

std::optional<DefaultGameData> DefaultGameData::LoadAsset(const std::string& name) {
  return LoadSettingsAsset<DefaultGameData>(name, [](const SettingsReader& r, DefaultGameData& d) {
    r.Read("TutorialStatus", d.TutorialStatus);
    r.Read("HelpStatus", d.HelpStatus);
    r.Read("Stars", d.Stars);
    r.Read("Gems", d.Gems);
    r.Read("CurrentArea", d.CurrentArea);
    if (const auto* states = r.Find("areaTypeStates", nlohmann::json::value_t::array))
      for (size_t i = 0; i < states->size(); ++i) {
        // An entry that is not an object is left out, like any other key of the wrong kind.
        const std::string at = "areaTypeStates[" + std::to_string(i) + "]";
        if (!(*states)[i].is_object()) {
          r.Reject(at.c_str(), std::string("not an object"));
          continue;
        }
        const SettingsReader e((*states)[i], r.file(), r.prefix() + at + ".");
        AreaTypeState s;
        // A state for no known area would land on the default one.
        if (e.json().contains("areaType") && !e.Read("areaType", s.areaType)) continue;
        e.Read("areaState", s.areaState);
        d.areaTypeStates.push_back(s);
      }
  });
}

}  // namespace lumen
