#pragma once
// The meta HUD: the star and gem counters.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class GameData;
class GameObject;
class Text;

class UIHUDPanel : public Behaviour {
 public:
  Ref<Text> starTxt;
  Ref<Text> gemTxt;
  /// The gem counter's group; shown by the main panel while the festival is open.
  Ref<GameObject> gems;

  void Construct(GameData* gameData);
  void Show();
  void Hide();
  void SetPanel();
  void SetStarText(int value);
  void SetGemText(int value);

 private:
  Ref<GameData> gameData;
};

}  // namespace lumen
