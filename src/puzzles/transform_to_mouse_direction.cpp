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

namespace lumen {

void TransformToMouseDirection::Awake() {
  source = GetComponent<LiquidSource>();
  if (LiquidSource* s = source.get()) {
    s->pourOnStart = false;  // in case the source wakes after this component
    s->StopPouring();
  }
}

void TransformToMouseDirection::Update() {
  Camera* cam = Camera::main();
  LiquidSource* s = source.get();
  if (!cam || !s) return;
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
  if (PointerInput::GetMouseButton(0)) {
    if (!s->IsPouring()) s->StartPouring();
  } else if (s->IsPouring()) {
    s->StopPouring();
  }
}

LUMEN_COMPONENT(TransformToMouseDirection) {
  t.Base<Behaviour>();
  t.Field("source", &TransformToMouseDirection::source);
  t.Field("direction", &TransformToMouseDirection::direction);
}

}  // namespace lumen
