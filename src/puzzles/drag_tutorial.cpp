/*
 * Registers DragTutorial with DragToDigTutorial as its base, adding nothing of its own.
 */
#include "puzzles/drag_tutorial.h"

#include "platform/core/reflection.h"
#include "puzzles/drag_to_dig_tutorial.h"

namespace lumen {

LUMEN_COMPONENT(DragTutorial) { t.Base<DragToDigTutorial>(); }

}  // namespace lumen
