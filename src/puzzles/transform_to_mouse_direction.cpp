#include "puzzles/transform_to_mouse_direction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/input/pointer_input.h"
#include "platform/liquid/liquid_source.h"
#include "platform/render/camera.h"
#include "puzzles/fill_gauge.h"
#include "puzzles/water_tank.h"

namespace lumen {

void TransformToMouseDirection::Awake() {
  source = GetComponent<LiquidSource>();
  if (LiquidSource* s = source.get()) {
    s->pourOnStart = false;  // in case the source wakes after this component
    s->StopPouring();
  }
  if (WaterTank* t = tank.get()) t->SetEnabled(false);  // shut until the player fires
}

int TransformToMouseDirection::waterLeft() const {
  if (const WaterTank* t = tank.get()) return std::max(0, t->amount - t->poured());
  const LiquidSource* s = source.get();
  return s ? std::max(0, s->particleLimit - s->liveCount()) : 0;
}

void TransformToMouseDirection::OnDisable() {
  // A cannon taken away while firing must not leave its tank open.
  firing_ = false;
  if (WaterTank* t = tank.get()) t->SetEnabled(false);
  if (LiquidSource* s = source.get()) s->StopPouring();
}

void TransformToMouseDirection::Update() {
  Camera* cam = Camera::main();
  LiquidSource* s = source.get();
  if (!cam || !s) return;
  WaterTank* t = tank.get();
  if (FillGauge* g = gauge.get(); g && t)
    g->SetFillAmount(t->amount > 0 ? 1 - static_cast<float>(t->poured()) / static_cast<float>(t->amount) : 0);
  const bool held = PointerInput::GetMouseButton(0);
  // Until the pointer shows itself in this level its position is stale (a menu's button, or the
  // screen's corner): the cannon keeps the pose the level gave it.
  pointerSeen_ = pointerSeen_ || held || !PointerInput::frameEvents().empty();
  if (!pointerSeen_) return;
  const Vector2 screen = PointerInput::mousePosition();
  Vector3 pointer = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  Vector3 own = transform()->position();
  direction = {own.x - pointer.x, own.y - pointer.y, 0};
  const float length = direction.magnitude();
  if (length > 0) {
    // Up points at the pointer: the up vector of angle a is (-sin a, cos a).
    const float a = std::atan2(direction.x, -direction.y) * 180.0f / std::numbers::pi_v<float>;
    const Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({e.x, e.y, a});
  }
  s->pouringSpeed = std::clamp(3 * length, 7.0f, 25.0f);
  if (held && !firing_) onFire.Invoke();
  firing_ = held;
  if (t) {
    // The tank emits every drop itself; a running source would pour past its amount.
    if (t->enabled() != held) t->SetEnabled(held);
    if (s->IsPouring()) s->StopPouring();
  } else if (held != s->IsPouring()) {
    held ? s->StartPouring() : s->StopPouring();
  }
}

LUMEN_COMPONENT(TransformToMouseDirection) {
  t.Base<Behaviour>();
  t.Field("source", &TransformToMouseDirection::source);
  t.Field("tank", &TransformToMouseDirection::tank);
  t.Field("gauge", &TransformToMouseDirection::gauge);
  t.Field("direction", &TransformToMouseDirection::direction);
  t.Field("onFire", &TransformToMouseDirection::onFire);
}

}  // namespace lumen
