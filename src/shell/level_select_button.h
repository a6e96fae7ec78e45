#pragma once
// A level-select test button for development scenes: loads the level named by the label of its
// first child, over the main menu.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class GameManager;
class ViewGamePlay;
class ViewMainMenu;

class LevelSelectButton : public Behaviour {
 public:
  std::string sceneName;

  void Construct(GameManager* flow, ViewGamePlay* gamePlay, ViewMainMenu* mainMenu);
  /// The level of the label's number (not stored); the load runs on this button's object.
  void LoadScene();

 private:
  Ref<GameManager> flow_;
  Ref<ViewGamePlay> gamePlay_;
  Ref<ViewMainMenu> mainMenu_;
};

}  // namespace lumen
