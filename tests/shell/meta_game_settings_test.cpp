// The display settings asset and the meta-scene component that applies it.
#include <gtest/gtest.h>

#include "platform/render/screen.h"
#include "shell/meta_game_settings.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

class GameSettingsTest : public GameFixture {};

// The name climbs out of the folder with "..", so Load() logs a refusal and returns default
// settings. Their Landscape differs from the Portrait that the meta scene applies in the next
// test.
TEST_F(GameSettingsTest, ANameOutsideTheSettingsFolderIsRefusedWithTheDefaults) {
  const GameSettings s = GameSettings::Load("../scenes/Main.json");
  EXPECT_EQ(s.metaScreenOrientation, ScreenOrientation::Landscape);
  EXPECT_TRUE(log.Contains("not a file name of the settings folder"));
}

TEST_F(GameSettingsTest, LoadingTheMetaSceneAppliesTheFrameRateAndOrientation) {
  ASSERT_TRUE(Boot());
  // Both values are first set to something else, so 60 and Portrait can come only from loading the
  // scene.
  Screen::SetTargetFrameRate(30);
  Screen::SetOrientation(ScreenOrientation::Landscape);
  Scenes().LoadSceneAsync("Meta");
  ASSERT_TRUE(WaitUntil([] { return Scenes().GetSceneByName("Meta") != nullptr; }, 5));
  EXPECT_EQ(Screen::targetFrameRate(), 60);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

}  // namespace
}  // namespace lumen::testing
