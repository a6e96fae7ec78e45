#include "puzzles/auto_rising_scroller.h"

#include "platform/core/reflection.h"

namespace lumen {

void AutoRisingScroller::OnCreated() {
  SandScroller::OnCreated();
  ScrollManually(MaxPosition.get(), nullptr, 2);
}

LUMEN_COMPONENT(AutoRisingScroller) { t.Base<SandScroller>(); }

}  // namespace lumen
