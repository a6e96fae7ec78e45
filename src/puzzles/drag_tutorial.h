#pragma once
// The drag tutorial step for levels that are not about digging.
#include "puzzles/drag_to_dig_tutorial.h"

namespace lumen {

/// The same step for drag tutorials that are not about digging.
class DragTutorial : public DragToDigTutorial {};

}  // namespace lumen
