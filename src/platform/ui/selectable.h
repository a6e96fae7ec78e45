#pragma once
// Base of the controls a player presses. A control takes presses while it is enabled, on an
// active object, `interactable` and inside canvas groups that are interactable; its target
// graphic shows the state by tint. Disabling the component freezes it: it ignores presses and
// keeps the look it had.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/input/pointer_event_data.h"

namespace lumen {

class Graphic;
class RectTransform;

class Selectable : public Behaviour,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// `interactable` and every canvas group above allows interaction.
  bool IsInteractable() const;
  /// Takes presses now: enabled, active and interactable.
  bool AcceptsInput() const { return isActiveAndEnabled() && IsInteractable(); }
  void SetInteractable(bool on) {
    interactable = on;
    UpdateLook();
  }
  RectTransform* rectTransform() const;

  void Awake() override;
  void OnEnable() override { UpdateLook(); }
  void LateUpdate() override { UpdateLook(); }
  void OnPointerEnter(PointerEventData&) override { hovered_ = true; }
  void OnPointerExit(PointerEventData&) override { hovered_ = false; }
  void OnPointerDown(PointerEventData&) override { pressed_ = AcceptsInput(); }
  void OnPointerUp(PointerEventData&) override { pressed_ = false; }

 protected:
  void UpdateLook();
  bool hovered_ = false, pressed_ = false;
};

}  // namespace lumen
