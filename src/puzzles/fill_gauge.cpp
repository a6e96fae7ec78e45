/*
 * Shows a fill level by scaling and shifting a sprite in its parent's space. Awake records the
 * full sprite's place, scale and size, and Apply works out each state from those records, so
 * repeated changes do not build up drift. Direct sets and tweened fills both pass through
 * SetFillAmount; FadeSprite is a separate helper for sprite alpha.
 */
#include "puzzles/fill_gauge.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tweens.h"

namespace lumen {

Tween FadeSprite(SpriteRenderer* sprite, float alpha, float seconds) {
  if (!sprite) return {};
  Ref<SpriteRenderer> ref(sprite);
  return Tweens::To<float>(
      sprite, [ref] { return ref ? ref->color.a : 0.0f; },
      [ref](float a) {
        if (SpriteRenderer* s = ref.get()) s->color.a = a;
      },
      alpha, seconds);
}

void FillGauge::Awake() {
  SpriteRenderer* r = gameObject()->GetComponent<SpriteRenderer>();
  base_ = transform()->localPosition();
  baseScale_ = transform()->localScale();
  // Scaled by the local scale, so the size is in the same units as the local position that Apply
  // shifts.
  if (r) fullSize_ = {r->drawnSize().x * baseScale_.x, r->drawnSize().y * baseScale_.y};
  placed_ = true;
  Apply();
}

void FillGauge::SetFillAmount(float v) {
  fill_ = Mathf::Clamp01(v);
  Apply();
}

void FillGauge::FillTo(float v, float seconds) {
  Ref<FillGauge> self(this);
  Tweens::To<float>(
      this, [self] { return self ? self->fill_ : 0.0f; },
      [self](float f) {
        if (FillGauge* g = self.get()) g->SetFillAmount(f);
      },
      Mathf::Clamp01(v), seconds);
}

void FillGauge::Apply() {
  // A fill set before Awake is merely stored; Awake applies it once the full pose is known.
  if (!placed_) return;
  SpriteRenderer* r = gameObject()->GetComponent<SpriteRenderer>();
  if (!r) return;
  r->SetEnabled(fill_ > 0);
  // The sprite is squeezed along one axis and kept flush with its empty end.
  if (horizontal) {
    transform()->SetLocalScale({baseScale_.x * fill_, baseScale_.y, baseScale_.z});
    // Scaling works about the middle, so the sprite moves back by half of what it lost. A width of
    // 4 at fill 0.25 becomes 1 and shifts left by 1.5, leaving the left edge at 2 left of the
    // base.
    transform()->SetLocalPosition({base_.x - fullSize_.x * (1 - fill_) / 2, base_.y, base_.z});
  } else {
    transform()->SetLocalScale({baseScale_.x, baseScale_.y * fill_, baseScale_.z});
    transform()->SetLocalPosition({base_.x, base_.y - fullSize_.y * (1 - fill_) / 2, base_.z});
  }
}

LUMEN_COMPONENT(FillGauge) {
  t.Base<Behaviour>();
  t.Field("horizontal", &FillGauge::horizontal);
}

}  // namespace lumen
