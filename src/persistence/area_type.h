#pragma once
// The areas of the house and their lock state. The area names double as save keys and as the
// names of the areas' scene objects.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/named_enum.h"

namespace lumen {

enum class AreaType : std::int32_t { bedroom = 1, entrance = 2, kitchen = 3, front_lawn = 4, celebration = 5 };
LUMEN_ENUM_NAMES(AreaType, bedroom, entrance, kitchen, front_lawn, celebration)

enum class AreaState : std::int32_t { locked = 0, unlocked = 1, completed = 2 };
LUMEN_ENUM_NAMES(AreaState, locked, unlocked, completed)

/// "bedroom", "front_lawn", …; a value outside the enumeration yields its number as text.
std::string AreaTypeName(AreaType area);
/// The area with that exact name; nullopt for any other text.
std::optional<AreaType> AreaTypeFromName(std::string_view name);

}  // namespace lumen
