#pragma once
// A second screen base whose slide-in jumps into place and whose slide-out moves in world space.
#include "screens/ui_view.h"

namespace lumen {

class UiViewNew : public UIView {
 public:
  void ShowAnimated(AnimationDirection sourceDirection) override;
  void HideAnimated(AnimationDirection getAwayDirection) override;
};

}  // namespace lumen
