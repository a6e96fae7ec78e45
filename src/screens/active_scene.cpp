/*
 * Clears the map view flag on the active scene's sand scrollers.
 */
#include "screens/active_scene.h"

#include "puzzles/sand_scroller.h"

namespace lumen {

void LeaveMapView() {
  for (SandScroller* scroller : FindAllInActiveScene<SandScroller>()) scroller->isMapViewed = false;
}

}  // namespace lumen
