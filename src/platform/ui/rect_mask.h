#pragma once
// Clips the drawing and the hit testing of its children to its own rectangle (scroll lists).
#include "platform/core/component.h"

namespace lumen {

class RectMask : public Behaviour {};

}  // namespace lumen
