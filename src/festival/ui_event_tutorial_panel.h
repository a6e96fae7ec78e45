#pragma once
// The festival's first-time overlay: a pointer at the event button, then at the gem counter,
// then the earn-gems popup.
#include "platform/core/component.h"
#include "platform/core/instance.h"

namespace lumen {

class GameObject;

class UIEventTutorialPanel : public Behaviour {
 public:
  static inline Instance<UIEventTutorialPanel> instance;

  Ref<GameObject> eventBtn;
  Ref<GameObject> hudGems;

  void Awake() override;
  void Show();
  void EventButtonClicked();
  void HUDGemsContinueClicked();
};

}  // namespace lumen
