// One player's first session end to end: privacy, Play, the opening story and the house tour,
// level 1 and its complete screen, back in the house with the help screen, the task book, the
// bed's new look, and the look still there when the game is started again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "meta/ui/ui_decor_option_panel.h"
#include "meta/ui/ui_manager.h"
#include "meta/world/house_fixture.h"
#include "persistence/decor_data.h"
#include "platform/automation/script_driver.h"
#include "platform/prefs/prefs.h"
#include "screens/view_game_over.h"
#include "shell/game_manager.h"

namespace lumen::testing {
namespace {

class WholeLoopTest : public HouseFixture {
 public:
  WholeLoopTest() : HouseFixture(180, 320, /*shippedLevels=*/true) {}
  static std::string P(const std::string& rest) { return "/MetaUI/UICanvas/" + rest; }
  bool TapUi(const std::string& rest) {
    const bool ok = Tap(P(rest));
    Frames(1);
    return ok;
  }
};

TEST_F(WholeLoopTest, FirstSessionFromPrivacyToTheBedsNewLook) {
  ASSERT_TRUE(Boot());
  ASSERT_EQ(PlayIntoTheHouse(), ScriptDriver::kOk) << driverOutput;

  // The story: three texts, each opened with a tap once it has been written out.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Wait(3.5);
    ASSERT_TRUE(TapUi("StoryPanel/Next")) << lastTapError;
  }
  EXPECT_EQ(GameData::instance->TutorialStatus(), 0) << "the tour is still to come";
  // The tour, then level 1, won by its committed solution.
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Level_1"; }, 20));
  std::ifstream solution(std::filesystem::path(LUMEN_CONTENT_DIR) / "levels" / "solutions" / "Level_1.script");
  std::stringstream text;
  text << solution.rdbuf();
  ASSERT_FALSE(text.str().empty());
  ASSERT_EQ(Drive(text.str()), ScriptDriver::kOk) << driverOutput;
  ASSERT_TRUE(ViewGameOver::instance && ViewGameOver::instance->isVisible);
  ViewGameOver::instance->OnHomeButtonTapped();
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Meta"; }, 10));
  Wait(4);
  Settle();
  ASSERT_NE(GameData::instance.get(), nullptr);
  EXPECT_EQ(GameData::instance->TutorialStatus(), 1) << "the story is not told twice";

  // The help screen on the first return, then the task book pointer and the first task.
  ASSERT_TRUE(TapUi("HelpPanel/TapToContinue")) << lastTapError;
  Settle();
  EXPECT_EQ(GameData::instance->HelpStatus(), 1);
  Wait(2.5);
  ASSERT_TRUE(TapUi("BottomPanel/TaskBookHolder/TaskBookBtn")) << lastTapError;
  Settle();
  ASSERT_TRUE(TapUi("TaskPanel/Card/List/Content/NormalItem/Action")) << lastTapError;
  Wait(0.8);
  Settle();
  ASSERT_TRUE(TapUi("DecorOptionPanel/OptionsHolder/Options/Option2")) << lastTapError;
  Settle();
  ASSERT_TRUE(TapUi("DecorOptionPanel/SaveHolder/SaveButton")) << lastTapError;
  Wait(3);
  Settle();
  EXPECT_EQ(Of<DecorData>(AreaType::bedroom)->GetDecorId("bed", "bed"), 2);
  EXPECT_TRUE(Active(GameObject::Find("MetaUI")->FindChild("UICanvas")->FindChild("TutorialPanel")->FindChild("Play")))
      << "the play pointer follows the first bed choice";

  // Started again: the bed keeps its new look.
  ASSERT_TRUE(Restart());
  Settle();
  EXPECT_EQ(LookNames(AreaType::bedroom, "bed"), std::vector<std::string>{"bedroom_bed_new_2_plain"});
}

}  // namespace
}  // namespace lumen::testing
