#pragma once
// How to earn gems: closes the festival tutorial (Continue) or answers a save without enough
// gems (OK).
#include "platform/core/component.h"
#include "platform/core/instance.h"

namespace lumen {

class Button;
class GameData;

class UIEarnDiyasPopup : public Behaviour {
 public:
  static inline Instance<UIEarnDiyasPopup> instance;

  Ref<Button> continueBtn;
  Ref<Button> okBtn;

  void Construct(GameData* gameData);
  void Awake() override;
  void Show();
  void Hide();
  void ContinueClicked();
  void OkClicked();

 private:
  Ref<GameData> gameData;
};

}  // namespace lumen
