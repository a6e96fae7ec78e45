// The level screens clear the scroller's map-view flag, so the next start shows the map again.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "puzzles/sand_scroller.h"
#include "screens/view_game_over.h"
#include "screens/view_game_play.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

class ScrollerScreensTest : public GameFixture {};

TEST_F(ScrollerScreensTest, RestartHomeAndTheCompleteScreenClearTheMapView) {
  Prefs::SetInt(GameManager::currentLevelPreference, 4);
  Prefs::SetString("PrivacyPolicy", "True");
  ASSERT_TRUE(Boot());
  GameManager::instance->currentLevel = 4;
  const std::pair<const char*, void (*)()> cases[] = {
      {"restart", [] { ViewGamePlay::instance->ReloadGame(); }},
      {"home", [] { ViewGamePlay::instance->HomeButton(); }},
      {"complete", [] { ViewGameOver::instance->Show(); }},
  };
  // Each pass builds a new scroller, so a flag cleared by an earlier action can't make a later one
  // pass.
  for (auto [what, act] : cases) {
    GameObject* go = GameObject::Create("Scroller");
    go->SetActive(false);
    auto* s = go->AddComponent<SandScroller>();
    // Testing mode skips the opening view, so the flag is already true on waking; the assertion
    // below makes sure there is something to clear.
    s->isTesting = true;
    go->SetActive(true);
    ASSERT_TRUE(s->isMapViewed);
    // No frame is stepped before the check, so the action has to clear the flag within the call
    // itself.
    act();
    EXPECT_FALSE(s->isMapViewed) << what;
  }
}

}  // namespace
}  // namespace lumen::testing
