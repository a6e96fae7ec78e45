#pragma once
// The help screen of the first return from level 1: its items pop in, a tap closes it.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace lumen {

class GameData;
class GameObject;
class Transform;

class UIHelpPanel : public Behaviour {
 public:
  Ref<GameObject> tapToContinue;
  std::vector<Ref<Transform>> items;

  void Construct(GameData* gameData);
  void Show();
  void Hide();
  Routine StartAnim();
  void TapToContinueClicked();

 private:
  Ref<GameData> gameData;
};

}  // namespace lumen
