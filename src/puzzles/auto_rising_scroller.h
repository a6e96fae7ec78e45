#pragma once
// A scroller that rises to the top by itself.
#include "puzzles/sand_scroller.h"

namespace lumen {

/// A scroller that rises to the top by itself, two seconds after it is created.
class AutoRisingScroller : public SandScroller {
 protected:
  void OnCreated() override;
};

}  // namespace lumen
