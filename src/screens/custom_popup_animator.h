#pragma once
// Base of the level popups: scales in with an overshoot on unscaled time and shrinks away.
// While its frame value is 0 the popup is invisible and lets clicks through.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace lumen {

class Image;
class CanvasGroup;

class CustomPopupAnimator : public Behaviour {
 public:
  Ref<Image> tint;
  bool isVisible = false;
  Ref<CanvasGroup> canvasGroup;
  float animationTime = 0.25f;
  Ease easetype = Ease::OutBack;
  float maxScale = 1;

  /// Starts at scale 0.8 and finds `canvasGroup`; derived popups call it first.
  void Awake() override;
  virtual void Show(bool animated);
  virtual void Hide(bool animated);
  /// Applies frame value `v` (0 hidden, 1 fully shown).
  void ApplyFrame(float v);
};

}  // namespace lumen
