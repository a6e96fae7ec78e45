#pragma once
// Dirt over part of a level that the player wipes away: every drag step of at least
// `minSwipeDistance` over the dirt takes `fadeAmountPerSwipe` of its opacity. The dirt's own
// collider brings the pointer notices; OnPointerEnter/OnPointerExit can also be bound in a scene.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/input/pointer_event_data.h"

namespace lumen {

class SpriteRenderer;

class DirtCleaning : public Behaviour,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public BeginDragHandler,
                     public DragHandler {
 public:
  Ref<SpriteRenderer> sprite;
  /// World units.
  float minSwipeDistance = 0.1f;
  float fadeAmountPerSwipe = 0.02f;
  /// Current opacity.
  float offset = 1;
  bool isOverObject = false;
  bool isCompleted = false;
  Vector2 lastMousePosition;

  void OnPointerEnter() { isOverObject = true; }
  void OnPointerExit() { isOverObject = false; }
  void OnPointerEnter(PointerEventData&) override { OnPointerEnter(); }
  void OnPointerExit(PointerEventData&) override { OnPointerExit(); }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  /// Takes one step of opacity away.
  void Fade();
};

}  // namespace lumen
