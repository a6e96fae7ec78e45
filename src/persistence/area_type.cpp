/*
 * Translates areas to names and back by scanning one shared table, so both directions agree; a new
 * area needs an entry there.
 */
#include "persistence/area_type.h"

#include <array>
#include <utility>

namespace lumen {
namespace {
constexpr std::array<std::pair<AreaType, std::string_view>, 5> kNames{{
    {AreaType::bedroom, "bedroom"},
    {AreaType::entrance, "entrance"},
    {AreaType::kitchen, "kitchen"},
    {AreaType::front_lawn, "front_lawn"},
    {AreaType::celebration, "celebration"},
}};
}  // namespace

std::string AreaTypeName(AreaType area) {
  for (const auto& [type, name] : kNames)
    if (type == area) return std::string(name);
  // A value without an entry, say 9, becomes "9", which AreaTypeFromName does not turn back into
  // an area.
  return std::to_string(static_cast<std::int32_t>(area));
}

std::optional<AreaType> AreaTypeFromName(std::string_view name) {
  for (const auto& [type, n] : kNames)
    if (n == name) return type;
  return std::nullopt;
}

}  // namespace lumen
