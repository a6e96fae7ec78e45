// The level-flow manager on the real main scene: version check, the end of a level, the wrap
// after the last level and cutter counting.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "platform/services/device_info.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/service_paths.h"
#include "screens/message_popup.h"
#include "screens/privacy_policy_popup.h"
#include "screens/view_game_over.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

// Fixture for tests that span several starts of the app. The server's answer and the stored
// preferences outlive Restart(), so a second start works with what the first one fetched.
class GameManagerTest : public GameFixture {
 public:
  // What the remote configuration server answers this install.
  void Server(const std::string& json) { std::ofstream(dir / "remote_config.json") << json; }
  // The app closes and starts again on the same data dir.
  void Restart() {
    // Unloading and one frame come before the new Boot(), so the old scenes are taken down before
    // the main scene is loaded again.
    engine.scenes().UnloadAll();
    Frames(1);
    ASSERT_TRUE(Boot());
  }
  bool UpdateShown() { return GameManager::instance->messagePopup->isVisible; }
};

// One row of the table: the JSON the server answers with, and whether the second start must raise
// both the update popup and the isOlderVersion flag.
struct FirstStartsCase {
  // GoogleTest finds this by argument-dependent lookup and uses it to print the parameter of a
  // failing case.
  friend void PrintTo(const FirstStartsCase& c, std::ostream* os) { *os << c.name << ": " << c.server; }
  const char* name;
  std::string server;
  bool updateOnSecondStart;
};

// GameManagerTest already descends from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class FirstStarts : public GameManagerTest, public ::testing::WithParamInterface<FirstStartsCase> {};

// The fetched values take effect from the next start, so a first start always runs on the
// shipped defaults: those must never call the app outdated.
TEST_P(FirstStarts, AskForAnUpdateOnlyWhenTheServerNamesANewerBuild) {
  const FirstStartsCase& c = GetParam();
  // The answer has to be in place before Boot(), because the fetch runs during the start.
  Server(c.server);
  ASSERT_TRUE(Boot());
  // Four seconds reach past the start-up version check, which comes 3 s after the start.
  Wait(4);
  EXPECT_TRUE(log.Contains("****** All Remote Data Set ******")) << "the server was reached";
  EXPECT_FALSE(UpdateShown()) << "first start";
  EXPECT_FALSE(GameManager::instance->isOlderVersion);

  Restart();
  Wait(4);
  EXPECT_EQ(UpdateShown(), c.updateOnSecondStart) << "second start";
  EXPECT_EQ(GameManager::instance->isOlderVersion, c.updateOnSecondStart);
  // The first start never accepted the policy, so its popup is up again and has to be accepted
  // before the message below it can be tapped.
  ASSERT_TRUE(PrivacyPolicyPopup::instance->isVisible);
  EXPECT_TRUE(Tap("/PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/AcceptButton")) << lastTapError;
  if (c.updateOnSecondStart) {
    // Raised under the privacy popup, the message is in reach once the policy is accepted.
    EXPECT_TRUE(Tap("/MessagePopupCanvas/MessagePopup/button")) << lastTapError;
  }
}

// SameBuild takes its number from DeviceInfo, so the row stays right when the app's version
// changes. The last argument turns the row's name into the test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FirstStarts,
    ::testing::Values(FirstStartsCase{"EmptyServer", "{}", false},
                      FirstStartsCase{"SameBuild", "{\"build_version\": \"" + DeviceInfo::appVersion() + "\"}", false},
                      FirstStartsCase{"NewerBuild", "{\"build_version\": \"99.0\"}", true}),
    [](const ::testing::TestParamInfo<FirstStartsCase>& i) { return std::string(i.param.name); });

TEST_F(GameManagerTest, ANewerBuildThatArrivesAfterThreeSecondsRaisesNoPopup) {
  Server("{\"build_version\": \"99.0\"}");
  ASSERT_TRUE(Boot());
  Wait(4);
  // Keeps the configured settings and changes only the latency: 3.5 s puts the answer just after
  // the 3 s check. The service is replaced before Restart() so that the new start fetches through
  // it.
  RemoteConfigSettings slow = RemoteConfigSettings::FromJson(ServicePaths::LoadSettings("remote_config.json"));
  slow.fetchLatency = 3.5;
  RemoteConfigService::Install(slow);
  Restart();
  // At 3 s the fetch is still under way; at 5 s the value has arrived and set the flag, but the
  // check has already passed.
  Wait(3);
  EXPECT_FALSE(GameManager::instance->isOlderVersion);
  Wait(2);
  EXPECT_TRUE(GameManager::instance->isOlderVersion) << "the value arrived";
  EXPECT_FALSE(UpdateShown()) << "too late for the start-up check";
  // Running the check by hand now raises the popup, which shows that it stayed away earlier
  // because of timing alone.
  GameManager::instance->CheckForVersion();
  EXPECT_TRUE(UpdateShown());
  EXPECT_TRUE(log.Contains("CheckForVersion :: True"));
}

// One comparison of the app's version with the remote one. A null log means that the row expects
// no particular log line.
struct VersionCase {
  friend void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.app << " vs " << c.remote; }
  const char* app;
  const char* remote;
  bool older;
  const char* log;  // expected log line, or null
};

// Names are looked up by row position, so this array must keep the order and length of the table
// below; a row without a name would read past its end.
std::string VersionCaseName(const ::testing::TestParamInfo<VersionCase>& i) {
  static const char* const kNames[] = {"MinorTenIsNewer", "MissingBuildRanksLower", "Equal", "Lower"};
  return kNames[i.index];
}

class VersionComparison : public GameFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionComparison, MarksTheAppOlderOnlyWhenTheRemoteBuildIsNewer) {
  ASSERT_TRUE(Boot());
  GameManager* gm = GameManager::instance;
  // Replaces the app's real version first, since SetBuildVersion() compares against this field as
  // it stores the remote one.
  gm->application_version = GetParam().app;
  gm->SetBuildVersion(GetParam().remote);
  EXPECT_EQ(gm->isOlderVersion, GetParam().older);
  EXPECT_EQ(gm->target_build_version, GetParam().remote);
  if (GetParam().log) {
    EXPECT_TRUE(log.Contains(GetParam().log));
  }
}

// In the first row 2 is less than 10 as a number, though "1.2" sorts after "1.10" as text. In the
// second, a missing third part ranks below an explicit 0, so "1.0" is older than "1.0.0".
INSTANTIATE_TEST_SUITE_P(Table, VersionComparison,
                         ::testing::Values(VersionCase{"1.2", "1.10", true, nullptr},  // numbers, not text
                                           VersionCase{"1.0", "1.0.0", true, nullptr},
                                           VersionCase{"1.4.2", "1.4.2", false, "versions are equal"},
                                           VersionCase{"2.0", "1.9.9", false, "version1 is greater"}),
                         VersionCaseName);

TEST_F(GameManagerTest, UnparsableVersionRaisesToTheCallerAndKeepsTheFlag) {
  ASSERT_TRUE(Boot());
  GameManager* gm = GameManager::instance;
  gm->application_version = "1.0";
  gm->SetBuildVersion("2.0");
  ASSERT_TRUE(gm->isOlderVersion);
  // The flag is tried from both values: true survives "two", and false survives "1". A failed
  // parse therefore leaves the flag alone and does not reset it. A single number is refused as
  // well, since a version needs at least two parts.
  EXPECT_THROW(gm->SetBuildVersion("two"), std::invalid_argument);
  EXPECT_TRUE(gm->isOlderVersion);
  gm->isOlderVersion = false;
  EXPECT_THROW(gm->SetBuildVersion("1"), std::invalid_argument);
  EXPECT_FALSE(gm->isOlderVersion);
}

TEST_F(GameManagerTest, UpdatePopupComesUpThreeSecondsAfterStartOnlyWhenAlreadyOlder) {
  ASSERT_TRUE(Boot());
  GameManager::instance->application_version = "0.0.1";
  // Marks the app as older right after the start, ahead of the 3 s check; the waits then look at
  // 2.9 s and 3.1 s.
  GameManager::instance->SetBuildVersion("9.0");
  auto* popup = GameManager::instance->messagePopup.get();
  ASSERT_NE(popup, nullptr);
  Wait(2.9);
  EXPECT_FALSE(popup->isVisible);
  Wait(0.2);
  EXPECT_TRUE(popup->isVisible);
  EXPECT_EQ(TextOf("/MessagePopupCanvas/MessagePopup/Header/title"), "Update");
  EXPECT_EQ(TextOf("/MessagePopupCanvas/MessagePopup/button/Label"), "Update");
}

TEST_F(GameManagerTest, StoredLevelAboveTheLastIsCorrectedAtStart) {
  // Winning level 39 stores 40 until the wrap, so this is the value left behind if the app closes
  // in between.
  Prefs::SetInt(GameManager::currentLevelPreference, 40);  // the main scene's last level is 39
  ASSERT_TRUE(Boot());
  EXPECT_EQ(GameManager::instance->currentLevel, 1);
  EXPECT_EQ(Prefs::GetInt(GameManager::currentLevelPreference), 1);
  EXPECT_EQ(log.Count("------ All levels are completed! ------"), 1u);
}

TEST_F(GameManagerTest, GameOverTwiceAdvancesOnceAndShowsTheCompleteScreenOnce) {
  Prefs::SetInt(GameManager::currentLevelPreference, 3);
  ASSERT_TRUE(Boot());
  GameManager* gm = GameManager::instance;
  // The next level is stored at once, 3 becoming 4, while the screen follows after the 2 s passed
  // in. The second call must neither store 5 nor log another level_end, and the title still names
  // level 3, the one just won.
  gm->GameOver(2);
  gm->GameOver(2);
  EXPECT_EQ(Prefs::GetInt(GameManager::currentLevelPreference), 4);
  Wait(1.9);
  EXPECT_FALSE(ViewGameOver::instance->isVisible);
  Wait(0.2);
  EXPECT_TRUE(ViewGameOver::instance->isVisible);
  EXPECT_EQ(TextOf("@ViewGameOver.levelNumber"), "Level 3 Completed");
  auto events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "level_end"), 1);
}

TEST_F(GameManagerTest, WinningTheLastLevelWrapsToOneBeforeTheCompleteScreen) {
  Prefs::SetInt(GameManager::currentLevelPreference, 39);  // the main scene's last level
  ASSERT_TRUE(Boot());
  ASSERT_EQ(GameManager::instance->maxLevel, 39);
  GameManager::instance->GameOver(1);
  // The stored level passes through 40 and is set to 1 after the 1 s delay. The title is still 39,
  // so it does not come from the wrapped number.
  EXPECT_EQ(Prefs::GetInt(GameManager::currentLevelPreference), 40);
  Wait(1.1);
  EXPECT_EQ(Prefs::GetInt(GameManager::currentLevelPreference), 1);
  EXPECT_EQ(GameManager::instance->currentLevel, 1);
  EXPECT_EQ(TextOf("@ViewGameOver.levelNumber"), "Level 39 Completed");
}

TEST_F(GameManagerTest, WinningLevel25LogsItsMilestoneAndGoesOn) {
  Prefs::SetInt(GameManager::currentLevelPreference, 25);
  ASSERT_TRUE(Boot());
  GameManager::instance->GameOver(1);
  Wait(1.1);
  // An ordinary advance from 25 to 26: the milestone event is extra and does not alter the flow.
  EXPECT_EQ(Prefs::GetInt(GameManager::currentLevelPreference), 26);
  EXPECT_EQ(TextOf("@ViewGameOver.levelNumber"), "Level 25 Completed");
  auto events = Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "first_25_levels_completed"), events.end());
}

TEST_F(GameManagerTest, TheThirdCutterOpensTheBoxGame) {
  ASSERT_TRUE(Boot());
  GameManager* gm = GameManager::instance;
  // Indexed by cutters already counted: the preference turns to "true" with the third cutter, and
  // a fourth leaves it so.
  const char* expected[] = {"", "", "true", "true"};
  for (int i = 0; i < 4; ++i) {
    gm->CutterDetected();
    EXPECT_EQ(Prefs::GetInt(GameManager::totalCutterDetectedPreference), i + 1);
    EXPECT_EQ(Prefs::GetString(GameManager::openBoxPreference), expected[i]) << "cutter " << i + 1;
  }
}

}  // namespace
}  // namespace lumen::testing
