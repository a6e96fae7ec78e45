#include "puzzles/auto_rising_scroller.h"

#include "platform/core/reflection.h"

namespace lumen {

void AutoRisingScroller::OnCreated() {
  SandScroller::OnCreated();
  risen_ = false;
  Ref<AutoRisingScroller> self(this);
  ScrollManually(MaxPosition.get(), [self](bool) {
    if (AutoRisingScroller* s = self.get()) s->risen_ = true;
  }, 2);
}

// The map view's trip to the top and back would fight the rise for the scrollbar; the rise
// shows the level instead, and the bar stays locked until it is over.
Routine AutoRisingScroller::StartMapView() {
  ChangeStatus(false);
  while (!risen_) co_await EndOfFrame{};
  isMapViewed = true;
  ChangeStatus(true);
}

LUMEN_COMPONENT(AutoRisingScroller) { t.Base<SandScroller>(); }

}  // namespace lumen
