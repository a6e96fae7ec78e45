#pragma once
// The flying cutter picture, copied from the HUD's template at each pick-up.
#include "platform/core/component.h"
#include "platform/tween/ease.h"

namespace lumen {

class Image;

/// The flying cutter picture, made from the gameplay screen's template at each pick-up.
class CutterImageAnimate : public Behaviour {
 public:
  Ease easeType = Ease::Flash;

  void Awake() override;
  void GetData();
  void Animate(Image* image);
};

}  // namespace lumen
