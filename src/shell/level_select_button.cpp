/*
 * Turns the text of a label into a level load. LoadScene checks the label first and returns before
 * touching the game flow if it is missing or not a whole number. It then calls the manager's
 * GameLoader directly, bypassing GameManager::LoadLevel, so the manager must already have run
 * Awake, where the loader is created.
 */
#include "shell/level_select_button.h"

#include <charconv>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/ui/text.h"
#include "screens/view_game_play.h"
#include "screens/view_main_menu.h"
#include "shell/game_manager.h"

namespace lumen {

void LevelSelectButton::Construct(GameManager* flow, ViewGamePlay* gamePlay, ViewMainMenu* mainMenu) {
  flow_ = flow;
  gamePlay_ = gamePlay;
  mainMenu_ = mainMenu;
}

void LevelSelectButton::LoadScene() {
  const auto& children = gameObject()->children();
  Text* label = children.empty() ? nullptr : children.front()->GetComponent<Text>();
  if (!label) {
    Log::Error("LevelSelectButton {}: its first child needs a label naming the level", gameObject()->Path());
    return;
  }
  sceneName = label->text;
  int level = 0;
  auto r = std::from_chars(sceneName.data(), sceneName.data() + sceneName.size(), level);
  // The whole text must be used up: "12" passes, while "12a" stops at the letter and " 7" fails on
  // the space.
  if (r.ec != std::errc() || r.ptr != sceneName.data() + sceneName.size()) {
    Log::Error("LevelSelectButton {}: label \"{}\" is not a level number", gameObject()->Path(), sceneName);
    return;
  }
  GameManager* gm = flow_.get();
  if (!gm) return;
  // Set before the load because ReloadGame and the level banner take their number from here.
  gm->currentLevel = level;
  StartCoroutine(gm->gameLoader->LoadScene("Level_" + sceneName));
  if (ViewGamePlay* play = gamePlay_.get()) play->Show();
  if (ViewMainMenu* menu = mainMenu_.get()) menu->Hide();
}

LUMEN_COMPONENT(LevelSelectButton) {
  t.Base<Behaviour>();
  t.Field("sceneName", &LevelSelectButton::sceneName);
  t.Method("LoadScene", &LevelSelectButton::LoadScene);
  t.Inject(&LevelSelectButton::Construct);
}

}  // namespace lumen
