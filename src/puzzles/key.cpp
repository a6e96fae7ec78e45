#include "puzzles/key.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "puzzles/sand_scroller.h"
#include "puzzles/fill_gauge.h"
#include "services/sound_manager.h"

namespace lumen {

bool PinsLive() { return SandScroller::instance && SandScroller::instance->isMapViewed; }

namespace {

void PinSound() {
  if (SoundManager::instance) SoundManager::instance->PlayPinPullSound(1);
}

void FadeOut(Transform* t, float seconds) {
  if (t) FadeSprite(t->gameObject()->GetComponent<SpriteRenderer>(), 0, seconds);
}

}  // namespace

// --- Key ---

void Key::KeyPressed() {
  if (!PinsLive()) return;
  if (isLocked) {
    Tweens::ShakePosition(transform(), 0.25f, 0.02f, 10, 10, false, true);
    return;
  }
  PinSound();
  if (Transform* to = target.get()) {
    Ref<Key> self(this);
    Tweens::Move(transform(), to->position(), speed).OnStart([self] {
      if (Key* k = self.get()) k->KeyRemoved.Invoke();
    });
  }
  if (Transform* parent = transform()->parent()) {
    const int n = parent->childCount();
    if (n >= 1) FadeOut(parent->GetChild(n - 1), speed);
    if (n >= 2) FadeOut(parent->GetChild(n - 2), speed);
  }
}

// --- Sliding pin ---

void MovableKey::Awake() {
  if (!target) target = place2;
}

void MovableKey::Move() {
  if (isMoving_) return;
  Transform* k = key ? key.get() : transform();
  Transform* to = target.get();
  if (!to) return;
  isMoving_ = true;
  PinSound();
  Ref<MovableKey> self(this);
  Tweens::Move(k, to->position(), moveTime).OnComplete([self] {
    MovableKey* m = self.get();
    if (!m) return;
    m->isMoving_ = false;
    m->target = m->target == m->place1 ? m->place2 : m->place1;
    m->KeyRemoved.Invoke();
  });
}

// --- Wheels ---

void WheelRotator::FixedUpdate() {
  if (!isRotationEnabled) return;
  if (GameObject* w = wheelToRotate.get()) {
    Transform* t = w->transform();
    Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({e.x, e.y, e.z + speed});
  }
}

void KeyBasedWheel::OnEnable() {
  if (Key* k = key.get()) {
    Ref<KeyBasedWheel> self(this);
    keyListener_ = k->KeyRemoved.AddListener(this, [self] {
      if (KeyBasedWheel* w = self.get()) w->KeyRemoved();
    });
  }
}

void KeyBasedWheel::OnDisable() {
  if (Key* k = key.get()) k->KeyRemoved.RemoveListener(keyListener_);
  keyListener_ = 0;
}

// --- Wall button ---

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
  Tweens::Kill(this);
  Ref<WallButton> self(this);
  Tweens::Value<float>(size().y, 0.0f, speed, [self](float h) {
    if (WallButton* b = self.get()) b->Animate(h);
  })
      .SetEase(Ease::Linear)
      .SetTarget(this);
  Log::Info("wall clicked");
}

LUMEN_COMPONENT(Key) {
  t.Base<Behaviour>();
  t.Field("KeyRemoved", &Key::KeyRemoved);
  t.Field("origin", &Key::origin);
  t.Field("target", &Key::target);
  t.Field("isLocked", &Key::isLocked);
  t.Field("speed", &Key::speed);
  t.Method("KeyPressed", &Key::KeyPressed);
  t.Method("SetLockedStatus", &Key::SetLockedStatus);
}

LUMEN_COMPONENT(MovableKey) {
  t.Base<Behaviour>();
  t.Field("KeyRemoved", &MovableKey::KeyRemoved);
  t.Field("key", &MovableKey::key);
  t.Field("place1", &MovableKey::place1);
  t.Field("place2", &MovableKey::place2);
  t.Field("target", &MovableKey::target);
  t.Field("moveTime", &MovableKey::moveTime);
  t.Method("Move", &MovableKey::Move);
}

LUMEN_COMPONENT(WheelRotator) {
  t.Base<Behaviour>();
  t.Field("wheelToRotate", &WheelRotator::wheelToRotate);
  t.Field("speed", &WheelRotator::speed);
  t.Field("isRotationEnabled", &WheelRotator::isRotationEnabled);
}

LUMEN_COMPONENT(KeyBasedWheel) {
  t.Base<WheelRotator>();
  t.Field("key", &KeyBasedWheel::key);
  t.Method("KeyRemoved", &KeyBasedWheel::KeyRemoved);
}

LUMEN_COMPONENT(WallButton) {
  t.Base<Behaviour>();
  t.Field("wallSprite", &WallButton::wallSprite);
  t.Field("speed", &WallButton::speed);
}

}  // namespace lumen
