/*
 * Keeps a flag and the enabled state of a graphic in step. A click flips the flag through SetIsOn,
 * while OnEnable reapplies the stored value without raising the event.
 */
#include "platform/ui/toggle.h"

#include "platform/core/reflection.h"
#include "platform/ui/graphic.h"

namespace lumen {

LUMEN_COMPONENT(Toggle) {
  t.Base<Selectable>();
  t.Field("isOn", &Toggle::isOn);
  t.Field("graphic", &Toggle::graphic);
  t.Field("onValueChanged", &Toggle::onValueChanged);
  t.Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  SetIsOnWithoutNotify(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  if (Graphic* g = graphic.get()) g->SetEnabled(on);
}

void Toggle::SetIsOn(bool on) {
  // Compared before the setter overwrites isOn; setting the value it already has raises no event.
  bool changed = on != isOn;
  SetIsOnWithoutNotify(on);
  if (changed) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (AcceptsInput()) SetIsOn(!isOn);
}

}  // namespace lumen
