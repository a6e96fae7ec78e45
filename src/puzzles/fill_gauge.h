#pragma once
// A fill indicator drawn in the level's world: shows `fillAmount` (0..1, clamped) of its sprite,
// growing from the bottom (or the left). Level objects that show how full they are (the sea
// shell's loader, the honeycomb's cells) tween it as a screen would tween an image's fill.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace lumen {

class SpriteRenderer;

/// Tweens a sprite's alpha to `alpha` over `seconds` (the tween ends with the sprite).
Tween FadeSprite(SpriteRenderer* sprite, float alpha, float seconds);

class FillGauge : public Behaviour {
 public:
  bool horizontal = false;

  float fillAmount() const { return fill_; }
  void SetFillAmount(float v);
  /// Tweens the fill to `v` over `seconds` (clamped to 0..1 like the fill itself).
  void FillTo(float v, float seconds);

  void Awake() override;

 private:
  void Apply();
  float fill_ = 0;
  bool placed_ = false;
  Vector3 base_, baseScale_;  // local place and scale of the full sprite
  Vector2 fullSize_;
};

}  // namespace lumen
