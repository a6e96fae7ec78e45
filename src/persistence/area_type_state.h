#pragma once
#include <nlohmann/json_fwd.hpp>

#include "persistence/area_type.h"

namespace lumen {

/// One area and its state, as listed in the first-run defaults.
struct AreaTypeState {
  AreaType areaType = AreaType::bedroom;
  AreaState areaState = AreaState::locked;
  bool operator==(const AreaTypeState&) const = default;
};

void to_json(nlohmann::json& j, const AreaTypeState& s);
void from_json(const nlohmann::json& j, AreaTypeState& s);

}  // namespace lumen
