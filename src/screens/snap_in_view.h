#pragma once
// A screen base whose slide-in snaps into place after the slide time and whose slide-out moves
// in world space.
#include "screens/ui_view.h"

namespace lumen {

class SnapInView : public UIView {
 public:
  void ShowAnimated(AnimationDirection sourceDirection) override;
  void HideAnimated(AnimationDirection getAwayDirection) override;
};

}  // namespace lumen
