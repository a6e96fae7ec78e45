/*
 * Starts a level from a button's label: LoadScene reads the first child's text, checks that it is
 * a number, then hands the load to GameManager's gameLoader and swaps the menu for the play view.
 */
#include "shell/temp_scene_load.h"

#include <charconv>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/ui/text.h"
#include "screens/view_game_play.h"
#include "screens/view_main_menu.h"
#include "shell/game_manager.h"

namespace lumen {

void TempSceneLoa::LoadScene() {
  const auto& children = gameObject()->children();
  Text* label = children.empty() ? nullptr : children.front()->GetComponent<Text>();
  if (!label) {
    Log::Error("TempSceneLoa {}: its first child needs a label naming the level", gameObject()->Path());
    return;
  }
  sceneName = label->text;
  int level = 0;
  auto r = std::from_chars(sceneName.data(), sceneName.data() + sceneName.size(), level);
  // std::from_chars stops at the first non-digit, so "3a" parses as 3 but is refused because the
  // end was not reached. Empty or oversized numbers set ec.
  if (r.ec != std::errc() || r.ptr != sceneName.data() + sceneName.size()) {
    Log::Error("TempSceneLoa {}: label \"{}\" is not a level number", gameObject()->Path(), sceneName);
    return;
  }
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  gm->currentLevel = level;
  // Uses the label as written, not the parsed number: "05" sets currentLevel to 5 but asks for
  // "Level_05". The level is not stored in Prefs here.
  StartCoroutine(gm->gameLoader->LoadScene("Level_" + sceneName));
  if (ViewGamePlay::instance) ViewGamePlay::instance->Show();
  if (ViewMainMenu::instance) ViewMainMenu::instance->Hide();
}

LUMEN_COMPONENT(TempSceneLoa) {
  t.Base<Behaviour>();
  t.Field("sceneName", &TempSceneLoa::sceneName);
  t.Method("LoadScene", &TempSceneLoa::LoadScene);
}

LUMEN_COMPONENT(TempSceneLoad) {
  t.Base<Behaviour>();
  t.Field("sceneName", &TempSceneLoad::sceneName);
  t.Method("LoadScene", &TempSceneLoad::LoadScene);
}

}  // namespace lumen
