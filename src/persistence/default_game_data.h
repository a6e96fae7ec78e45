#pragma once
// First-run values of the player's status; one configuration asset.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/area_type_state.h"

namespace lumen {

struct DefaultGameData {
  std::int32_t TutorialStatus = 0;
  std::int32_t HelpStatus = 0;
  std::int32_t Stars = 0;
  std::int32_t Gems = 0;
  AreaType CurrentArea = AreaType::bedroom;
  /// Applied in list order; areas not listed keep the state they read.
  std::vector<AreaTypeState> areaTypeStates;

  /// The asset settings/`name`; nullopt, logged, when it is missing or malformed.
  static std::optional<DefaultGameData> LoadAsset(const std::string& name);
};

}  // namespace lumen
