#pragma once
// A scroller that rises to the top by itself.
#include "puzzles/sand_scroller.h"

namespace lumen {

/// A scroller that rises to the top by itself, two seconds after it is created. The rise is the
/// level's opening view: play starts when it ends.
class AutoRisingScroller : public SandScroller {
 public:
  Routine StartMapView() override;

 protected:
  void OnCreated() override;

 private:
  bool risen_ = false;
};

}  // namespace lumen
