/*
 * Fades a dirt sprite as the pointer is dragged across it. Enter and exit notices set the flag
 * that lets drag events count; each counted event compares its world distance from the previous
 * point with the threshold and may take one step of opacity. Once the opacity reaches 0 the dirt
 * is completed and further drags are ignored.
 */
#include "puzzles/dirt_cleaning.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace lumen {

namespace {
Vector2 ToWorld(Vector2 screen) {
  Camera* cam = Camera::main();
  return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy() : screen;
}
}  // namespace

void DirtCleaning::OnBeginDrag(PointerEventData& e) {
  Log::Info("Begin Drag");
  lastMousePosition = ToWorld(e.position);
}

void DirtCleaning::OnDrag(PointerEventData& e) {
  if (!isOverObject || isCompleted) {
    Log::Info("is not over object now or fade completed.");
    return;
  }
  const Vector2 point = ToWorld(e.position);
  const float distance = (point - lastMousePosition).magnitude();
  Log::Info("{}", distance);
  if (distance >= minSwipeDistance) Fade();
  // Updated after short steps too, so distances do not add up: with a threshold of 0.1, two steps
  // of 0.06 fade nothing.
  lastMousePosition = point;
}

void DirtCleaning::Fade() {
  // The clamp makes the exact comparison with 0 below reachable even when the steps do not divide
  // evenly: 0.01 less 0.02 gives 0.
  offset = std::max(offset - fadeAmountPerSwipe, 0.0f);
  if (SpriteRenderer* s = sprite.get()) s->color = Color{1, 1, 1, offset};
  Log::Info("{}", offset);
  if (offset == 0) {
    isCompleted = true;
    Log::Info("Completed");
  }
}

LUMEN_COMPONENT(DirtCleaning) {
  t.Base<Behaviour>();
  t.Field("sprite", &DirtCleaning::sprite);
  t.Field("minSwipeDistance", &DirtCleaning::minSwipeDistance);
  t.Field("fadeAmountPerSwipe", &DirtCleaning::fadeAmountPerSwipe);
  t.Field("offset", &DirtCleaning::offset);
  t.Field("isOverObject", &DirtCleaning::isOverObject);
  t.Field("isCompleted", &DirtCleaning::isCompleted);
  t.Field("lastMousePosition", &DirtCleaning::lastMousePosition);
  // OnPointerEnter and OnPointerExit are overloaded; the casts pick the versions without
  // arguments.
  t.Method("OnPointerEnter", static_cast<void (DirtCleaning::*)()>(&DirtCleaning::OnPointerEnter));
  t.Method("OnPointerExit", static_cast<void (DirtCleaning::*)()>(&DirtCleaning::OnPointerExit));
}

}  // namespace lumen
