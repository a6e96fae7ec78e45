#pragma once
// Calls a component's scene-bindable method by name when its type registers one. Screens drive
// their animators and particle effects this way, whatever component the scene puts there.
#include <string_view>

#include "platform/core/reflection.h"

namespace lumen {

/// Calls `method` on `c` with `arg` (or none); false when `c` is null or has no such method.
bool CallNamed(Component* c, std::string_view method, MethodArg arg = std::monostate{});

}  // namespace lumen
