#pragma once
// A level flow with its state and no scenes behind it: the services' scene files bind it as
// "GameFlow" where the main scene binds the game manager.
#include <string>

#include "services/game_flow.h"

namespace lumen::testing {

class StateOnlyFlow : public GameFlow {
 public:
  void LoadMetaGame() override {}
  void LoadLevel() override {}
  void LoadLevel(int levelNumber) override { currentLevel = levelNumber; }
  void ReloadGame() override {}
  void HideMainMenu() override {}
  void GoToHome(int) override {}
  void GameOver(float) override { isGameOver = true; }
  void CutterDetected() override { ++cutterCounter; }
  int CollectedCutters() const override { return cutterCounter; }
  bool LeavingLevel() const override { return false; }
  bool IsLeaving(const Component*) const override { return false; }
  bool ChangingScene() const override { return false; }
  std::string GetStoreLink() const override { return {}; }
};

}  // namespace lumen::testing
