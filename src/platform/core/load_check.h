#pragma once
// Checks of loaded field values that a type's own code cannot take: a scene or template file
// whose values would break a subsystem (physics shapes of no size, positions far outside the
// world) is refused when it loads, with the same message the validator prints.
#include <functional>
#include <string>

namespace lumen {

class Component;

/// Returns "Type.field: what is wrong" for a value the component cannot run with, or "".
using LoadCheck = std::function<std::string(const Component&)>;

/// Adds a check for components of `typeName` and of every type derived from it.
void RegisterLoadCheck(const std::string& typeName, LoadCheck check);
/// The first complaint of the checks of `c`'s type and its bases, or "".
std::string CheckLoaded(const Component& c);

}  // namespace lumen
