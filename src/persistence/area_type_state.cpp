/*
 * Converts an area and its state to and from a JSON object holding both enums as numbers.
 */
#include "persistence/area_type_state.h"

#include <nlohmann/json.hpp>

#include "platform/save/json_fields.h"

namespace lumen {

void to_json(nlohmann::json& j, const AreaTypeState& s) {
  j = {{"areaType", static_cast<std::int32_t>(s.areaType)}, {"areaState", static_cast<std::int32_t>(s.areaState)}};
}

void from_json(const nlohmann::json& j, AreaTypeState& s) {
  if (!j.is_object()) throw std::invalid_argument("an area state must be an object");
  // Resets a reused target first, so a missing field cannot keep its old value.
  s = AreaTypeState{};
  ReadField(j, "areaType", s.areaType);
  ReadField(j, "areaState", s.areaState);
}

}  // namespace lumen
