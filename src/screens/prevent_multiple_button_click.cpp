/*
 * Disables a button on each click and schedules its return after resetTime seconds.
 */
#include "screens/prevent_multiple_button_click.h"

#include "platform/core/reflection.h"
#include "platform/ui/button.h"

namespace lumen {

void PreventMultipleButtonClick::Awake() { button = GetComponent<Button>(); }

void PreventMultipleButtonClick::Start() {
  // Relies on Awake having found the button; without one nothing is bound.
  if (Button* b = button.get()) b->onClick.AddListener(this, [this] { OnButtonClick(); });
}

void PreventMultipleButtonClick::OnDisable() {
  // Drops the pending return. OnEnable enables the button itself, so it does not stay locked after
  // an interrupted wait.
  if (IsInvoking("EnableButton")) CancelInvoke("EnableButton");
}

void PreventMultipleButtonClick::OnButtonClick() {
  DisableButton();
  // OnDisable cancels by this same name, so the strings must stay alike.
  Invoke("EnableButton", resetTime);
}

void PreventMultipleButtonClick::EnableButton() {
  if (Button* b = button.get()) b->SetEnabled(true);
}

void PreventMultipleButtonClick::DisableButton() {
  if (Button* b = button.get()) b->SetEnabled(false);
}

LUMEN_COMPONENT(PreventMultipleButtonClick) {
  t.Base<Behaviour>();
  t.Field("resetTime", &PreventMultipleButtonClick::resetTime);
  t.Method("OnButtonClick", &PreventMultipleButtonClick::OnButtonClick);
  t.Method("EnableButton", &PreventMultipleButtonClick::EnableButton);
  t.Method("DisableButton", &PreventMultipleButtonClick::DisableButton);
}

}  // namespace lumen
