#pragma once
// An on/off control; its `graphic` (a check mark) shows while on.
#include "platform/ui/selectable.h"
#include "platform/core/widget_event.h"

namespace lumen {

class Toggle : public Selectable, public PointerClickHandler {
 public:
  bool isOn = true;
  Ref<Graphic> graphic;
  WidgetEvent<bool> onValueChanged;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;
};

}  // namespace lumen
