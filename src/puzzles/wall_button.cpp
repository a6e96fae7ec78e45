#include "puzzles/wall_button.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace lumen {

void WallButton::Awake() {
  if (SpriteRenderer* w = wallSprite.get()) {
    fullHeight_ = w->drawnSize().y;
    footLocal_ = w->transform()->localPosition();
  }
}

Vector2 WallButton::size() const {
  SpriteRenderer* w = wallSprite.get();
  if (!w) return {};
  // A wall lowered to nothing keeps its width and a height of 0 (a renderer reads a zero size as
  // "natural size", so the size set is read back here).
  return w->size.x > 0 ? w->size : w->drawnSize();
}

void WallButton::Animate(float height) {
  SpriteRenderer* w = wallSprite.get();
  if (!w) return;
  height = std::max(0.0f, height);
  w->size = {size().x, height};
  w->SetEnabled(height > 0);
  // The wall sinks into its foot rather than shrinking towards its middle.
  Transform* t = w->transform();
  const float drop = (fullHeight_ - height) / 2;
  const float a = t->localEulerAngles().z * Mathf::Deg2Rad;
  t->SetLocalPosition({footLocal_.x + drop * std::sin(a), footLocal_.y - drop * std::cos(a), footLocal_.z});
  if (auto* box = w->gameObject()->GetComponent<BoxCollider2D>()) {
    // A wall of no height stops nothing (and Box2D takes no empty box).
    box->SetEnabled(height > 0.02f);
    if (height > 0.02f) {
      box->size = {box->size.x, height};
      box->Refresh();
    }
  }
}

void WallButton::OnTriggerEnter2D(Collider2D*) {
  // The tween belongs to the wall it lowers, so that the wall is seen to move while it sinks.
  const Object* wall = wallSprite.get();
  if (!wall) wall = this;
  Tweens::Kill(wall);
  Ref<WallButton> self(this);
  Tweens::Value<float>(size().y, 0.0f, speed,
                       [self](float h) {
                         if (WallButton* b = self.get()) b->Animate(h);
                       })
      .SetEase(Ease::Linear)
      .SetTarget(wall);
  Log::Info("wall clicked");
}

LUMEN_COMPONENT(WallButton) {
  t.Base<Behaviour>();
  t.Field("wallSprite", &WallButton::wallSprite);
  t.Field("speed", &WallButton::speed);
}

}  // namespace lumen
