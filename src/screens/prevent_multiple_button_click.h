#pragma once
// Stops a button firing twice: after a click it ignores taps for `resetTime` seconds.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class Button;

class PreventMultipleButtonClick : public Behaviour {
 public:
  Ref<Button> button;
  float resetTime = 2;

  void Awake() override;
  void Start() override;
  void OnEnable() override { EnableButton(); }
  void OnDisable() override;
  void OnButtonClick();
  void EnableButton();
  void DisableButton();
};

}  // namespace lumen
