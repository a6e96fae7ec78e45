/*
 * Keeps a control's tint in step with its state. Pointer events set only the hover and press
 * flags, and UpdateLook, run on enabling, in each late update and from SetInteractable, turns them
 * into a colour.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

LUMEN_COMPONENT(Selectable) {
  t.Base<Behaviour>();
  t.Field("interactable", &Selectable::interactable);
  t.Field("targetGraphic", &Selectable::targetGraphic);
  t.Field("normalColor", &Selectable::normalColor);
  t.Field("highlightedColor", &Selectable::highlightedColor);
  t.Field("pressedColor", &Selectable::pressedColor);
  t.Field("disabledColor", &Selectable::disabledColor);
  t.Method("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::EffectOn(gameObject()).interactable;
}

RectTransform* Selectable::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Selectable::Awake() {
  // A graphic that was already assigned wins over the one on this object.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::UpdateLook() {
  if (!enabled()) return;  // a disabled control keeps the look it had
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // The order sets the priority: not interactable beats pressed, and pressed beats hovered, since
  // a pressed control is usually hovered too.
  if (!IsInteractable()) g->tint = disabledColor;
  else if (pressed_) g->tint = pressedColor;
  else if (hovered_) g->tint = highlightedColor;
  else g->tint = normalColor;
}

}  // namespace lumen
