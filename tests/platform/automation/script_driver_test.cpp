/*
 * Runs small text scripts against a live scene and checks the exit code, the printed output and
 * the error text. The driver reads the whole script first, so a malformed line stops it before
 * anything has run; after that the commands act in order and step the engine where they need time.
 * A failed expectation is reported and the run goes on, while a command that cannot be carried out
 * ends it. Scene, preferences and touch state belong to the fixture or the process and carry over
 * from one run to the next within a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/automation/presentation.h"
#include "platform/automation/script_driver.h"
#include "platform/core/data_paths.h"
#include "platform/core/engine_fixture.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/input/pointer_input.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/screen.h"

namespace lumen {
namespace {

// Gives each test its own folder, preferences file and 360 by 640 presentation, with the driver
// scene loaded. Tests use that size when they tap screen positions.
class ScriptDriverTest : public testing::EngineTest {
 protected:
  ScriptDriverTest() {
    Screen::Reset();
    dir = std::filesystem::temp_directory_path() / ("lumen_driver_" + std::to_string(::getpid()) + "_" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Creates the test's folder as well, which must exist before the preferences store is opened
    // in it.
    std::filesystem::create_directories(dir / "saves");
    store = std::make_unique<PrefsStore>(PrefsStore::Open(dir / "prefs.json"));
    scope = std::make_unique<PrefsScope>(*store);
    PresentationOptions o;
    o.width = 360;
    o.height = 640;
    presentation = InstallPresentation(engine, o);
    engine.scenes().RegisterScene("Driver", std::filesystem::path(LUMEN_FIXTURES_DIR) / "presentation/driver.json");
    EXPECT_TRUE(engine.scenes().LoadMainScene("Driver"));
  }
  ~ScriptDriverTest() override {
    // The scope was made from *store, so it has to go before the store does. The folder goes last,
    // once nothing uses its files.
    scope.reset();
    store.reset();
    std::filesystem::remove_all(dir);
  }
  // Uses a new driver and empty streams for each call, so out and err hold the text of the latest
  // run only. The scene is not reloaded: a label changed by one run is still changed in the next.
  int Run(const std::string& script) {
    out.str("");
    err.str("");
    ScriptDriver driver(engine, dir, presentation.render, out, err);
    return driver.RunText(script, "test.script");
  }
  std::filesystem::path dir;
  std::unique_ptr<PrefsStore> store;
  std::unique_ptr<PrefsScope> scope;
  Presentation presentation;
  std::ostringstream out, err;
};

// The same label is printed before and after the tap, which shows that the tap changed it and that
// it did not hold the text from the start.
TEST_F(ScriptDriverTest, TappingAButtonChangesItsLabelAndTheExpectationHolds) {
  EXPECT_EQ(Run("# a comment\n"
                "print text /UICanvas/status\n"
                "tap /UICanvas/playButton\n"
                "expect text /UICanvas/status = Tapped\n"
                "print text /UICanvas/status\n"
                "print active /UICanvas/hiddenButton\n"),
            ScriptDriver::kOk)
      << err.str();
  EXPECT_EQ(out.str(), "text /UICanvas/status=Ready\ntext /UICanvas/status=Tapped\nactive /UICanvas/hiddenButton=false\n");
}

TEST_F(ScriptDriverTest, AWrongExpectationIsReportedAndTheRunGoesOnThenExitsThree) {
  EXPECT_EQ(Run("expect text /UICanvas/status = \"Not this\"\nprint scene\n"), ScriptDriver::kExpectFailed);
  // The scene line after the failure shows that the run went on. The failure is part of the normal
  // output, not of err.
  EXPECT_EQ(out.str(), "expect failed: line 1: text /UICanvas/status: expected Not this, got Ready\nscene=Driver\n");
}

// Each button is out of reach for a different reason, and the message must name that reason. A
// covered button also names the object on top of it.
TEST_F(ScriptDriverTest, UnreachableTargetsExitFourWithTheReason) {
  struct Case {
    const char* sel;
    const char* message;
  } cases[] = {
      {"/UICanvas/hiddenButton", "tap: /UICanvas/hiddenButton is not reachable: inactive"},
      {"/UICanvas/lockedButton", "tap: /UICanvas/lockedButton is not reachable: not interactable"},
      {"/UICanvas/coveredButton", "tap: /UICanvas/coveredButton is not reachable: covered by /UICanvas/Cover"},
      {"/UICanvas/nothing", "tap: /UICanvas/nothing is not reachable: not found (no object at /UICanvas/nothing)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(std::string("tap ") + c.sel + "\nprint scene\n"), ScriptDriver::kCannotRun) << c.sel;
    EXPECT_EQ(err.str(), std::string(c.message) + "\n");
    EXPECT_EQ(out.str(), "");  // the run stopped at the failing line
  }
  EXPECT_EQ(Run("wait-until text /UICanvas/status \"Never\" 0.5\n"), ScriptDriver::kCannotRun);
  EXPECT_NE(err.str().find("timed out after 0.5 s"), std::string::npos) << err.str();
  // Waiting to tap: what cannot be tapped times out, naming the target.
  for (const auto& c : cases) {
    // The same targets as above. While waiting, being out of reach is no error at once; it becomes
    // one when the 0.2 s are over.
    EXPECT_EQ(Run(std::string("wait-until tappable ") + c.sel + " 0.2\n"), ScriptDriver::kCannotRun) << c.sel;
    EXPECT_NE(err.str().find(std::string("waiting for tappable ") + c.sel), std::string::npos) << err.str();
  }
  // A timeout of 0 still passes when the condition already holds.
  EXPECT_EQ(Run("wait-until tappable /UICanvas/playButton 0\n"), ScriptDriver::kOk) << err.str();
}

TEST_F(ScriptDriverTest, MalformedScriptsExitTwoNamingTheLine) {
  // Many cases sit at or past a limit. 86400 s is a day, and 5184000 frames are the same day at 60
  // frames a second. 1e39 is a valid double but exceeds a float's largest value of about 3.4e38,
  // and 99999999999 does not fit 32 bits.
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"print scene\nfly away\n", "test.script:2: unknown command \"fly\"\n"},
      {"wait soon\n", "test.script:1: wait needs SECONDS (a number from 0 to 86400, a day of game time)\n"},
      {"wait 1e300\n", "test.script:1: wait needs SECONDS (a number from 0 to 86400, a day of game time)\n"},
      {"wait 86400.5\n", "test.script:1: wait needs SECONDS (a number from 0 to 86400, a day of game time)\n"},
      {"frames 999999999\n", "test.script:1: frames needs a count N (at most 5184000, a day of game time)\n"},
      {"frames -3\n", "test.script:1: frames needs a count N (at most 5184000, a day of game time)\n"},
      {"wait-until field /Crate 1\n", "test.script:1: wait-until field needs SEL.FIELD VALUE\n"},
      {"wait-until tappable /A /B 1\n", "test.script:1: wait-until tappable takes one name\n"},
      {"wait-until scene Meta 1e9\n",
       "test.script:1: wait-until: TIMEOUT must be a number from 0 to 86400 (seconds; a day of game time at most)\n"},
      {"drag-world 0 0 1 1 90000\n", "test.script:1: drag-world: SECONDS must be a number from 0 to 86400 (a day of game time at most)\n"},
      {"drag-world 0 0 1e39 1 1\n", "test.script:1: drag-world: \"1e39\" is not a coordinate (a number up to 1e6 in size)\n"},
      {"tap-screen 1e300 5\n", "test.script:1: tap-screen needs X Y (numbers up to 1e6 in size)\n"},
      {"set pref int A 99999999999\n", "test.script:1: set pref int: VALUE must be an integer that fits 32 bits\n"},
      {"set pref float A 1e39\n", "test.script:1: set pref float: VALUE must be a number that fits a float\n"},
      {"key Banana\n", "test.script:1: key: unknown key \"Banana\"\n"},
      {"expect scene Driver\n", "test.script:1: expect needs FORM = VALUE\n"},
      {"print text \"unclosed\n", "test.script:1: unterminated quote\n"},
      {"set pref bool A 1\n", "test.script:1: set pref: type must be int, float or string\n"},
      {"touch-down 0 1 1\n",
       "test.script:1: touch-down needs FINGER X Y (FINGER 1 to 10; X Y a world point, numbers up to 1e6 in size)\n"},
      {"touch-move 1 1\n",
       "test.script:1: touch-move needs FINGER X Y [SECONDS] (FINGER 1 to 10; X Y a world point, numbers up to 1e6 in size)\n"},
      {"touch-move 1 1 1 -2\n", "test.script:1: touch-move: SECONDS must be a number from 0 to 86400 (a day of game time at most)\n"},
      {"touch-up 11\n", "test.script:1: touch-up needs FINGER (1 to 10)\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.script), ScriptDriver::kMalformed) << c.script;
    EXPECT_EQ(err.str(), c.error);
    EXPECT_EQ(out.str(), "");  // nothing ran
  }
}

// Copies finger ids and phases in the order the input reports them, so that a whole frame's
// touches can be compared at once.
std::vector<std::pair<int, TouchPhase>> Touches() {
  std::vector<std::pair<int, TouchPhase>> out;
  out.reserve(static_cast<size_t>(PointerInput::touchCount()));
  for (int i = 0; i < PointerInput::touchCount(); ++i) out.emplace_back(PointerInput::GetTouch(i).fingerId, PointerInput::GetTouch(i).phase);
  return out;
}

TEST_F(ScriptDriverTest, FingersAreHeldTogetherAndLiftedWhenTheScriptEnds) {
  using P = std::vector<std::pair<int, TouchPhase>>;
  // Finger 1 is put down and then left alone, while finger 2 moves in the last command. That is
  // why they end as Stationary and Moved.
  const char* twoHolds = "touch-down 1 -1 -4\ntouch-down 2 1 -4\ntouch-move 2 1.5 -4 0.1\n";
  for (bool multiTouch : {true, false}) {
    PointerInput::SetMultiTouchEnabled(multiTouch);
    ScriptDriver driver(engine, dir, presentation.render, out, err);
    // Without this the run would lift the fingers at its end and there would be no held touches to
    // look at.
    driver.KeepFingersDown(true);
    ASSERT_EQ(driver.RunText(twoHolds, "test.script"), ScriptDriver::kOk) << err.str();
    // Without multi-touch the second finger is not seen at all.
    const P held = multiTouch ? P{{1, TouchPhase::Stationary}, {2, TouchPhase::Moved}} : P{{1, TouchPhase::Stationary}};
    EXPECT_EQ(Touches(), held) << multiTouch;
    driver.LiftFingers();
    const P lifted = multiTouch ? P{{1, TouchPhase::Ended}, {2, TouchPhase::Ended}} : P{{1, TouchPhase::Ended}};
    EXPECT_EQ(Touches(), lifted);
    // An ended touch is reported for one frame, so one more step must leave none.
    engine.Step(Engine::kHeadlessFrame);
    EXPECT_TRUE(Touches().empty());
  }
  // The setting is not part of the driver, and the loop left it off.
  PointerInput::SetMultiTouchEnabled(true);
  // A plain run lifts what it left down on one more frame.
  const int64_t before = Time::frameCount();
  EXPECT_EQ(Run("touch-down 3 0 -4\nframes 2\n"), ScriptDriver::kOk) << err.str();
  // One frame for touch-down, two for the frames command and one for the lift at the end make 4.
  EXPECT_EQ(Time::frameCount() - before, 4);
  EXPECT_EQ(Touches(), (P{{3, TouchPhase::Ended}}));
}

// These scripts are well formed, so they pass the reading step and fail only when the line runs.
// The exit code is therefore kCannotRun, and the message has a line number but no script name.
TEST_F(ScriptDriverTest, AFingerThatIsNotDownCannotMoveOrLift) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"touch-down 1 0 0\ntouch-up 2\n", "line 2: touch-up: finger 2 is not down (no touch-down before it)\n"},
      {"touch-down 1 0 0\ntouch-up 1\ntouch-up 1\n", "line 3: touch-up: finger 1 is not down (no touch-down before it)\n"},
      {"wait 0\ntouch-move 4 1 1\n", "line 2: touch-move: finger 4 is not down (no touch-down before it)\n"},
      {"touch-down 1 0 0\ntouch-down 1 1 1\n", "line 2: touch-down: finger 1 is already down\n"},
  };
  for (const auto& c : cases) {
    // The added print would show up in out if the run went on after the failure.
    EXPECT_EQ(Run(std::string(c.script) + "print scene\n"), ScriptDriver::kCannotRun) << c.script;
    EXPECT_EQ(err.str(), c.error);
    EXPECT_EQ(out.str(), "");
  }
}

TEST_F(ScriptDriverTest, ARunStopsBeforeTheNextFrameOnceTheStopFlagIsSet) {
  // Declared before the driver, which is given its address, so the flag outlives it.
  std::atomic<bool> stop{false};
  ScriptDriver driver(engine, dir, presentation.render, out, err);
  driver.StopWhen(&stop);
  // Later counts are taken relative to this, whatever the setup has already run.
  const int64_t before = Time::frameCount();
  EXPECT_EQ(driver.RunText("frames 3\nprint scene\n", "test.script"), ScriptDriver::kOk);
  EXPECT_EQ(Time::frameCount() - before, 3);
  stop = true;
  out.str("");
  EXPECT_EQ(driver.RunText("print scene\nframes 5184000\nprint scene\n", "test.script"), ScriptDriver::kStopped);
  EXPECT_EQ(Time::frameCount() - before, 3) << "no frame ran after the flag";
  EXPECT_EQ(out.str(), "scene=Driver\n");
  EXPECT_EQ(err.str(), "test.script:2: stopped by a signal\n");
}

TEST_F(ScriptDriverTest, SelectorsFieldsPreferencesAndSaves) {
  // Written straight to disk, in the saves folder under the directory the driver is given, so
  // print save has to read the file itself.
  std::ofstream(dir / "saves" / "GameData") << R"({"format": 1, "values": {"stars": 12, "areas": ["bedroom"]}})";
  // A selector starts from a path or from @ and a component, and may go through a field to another
  // object and on to its child, as in @Button.targetGraphic/Label. A save key that does not exist
  // prints <absent> and is not an error, so the run still ends with kOk.
  EXPECT_EQ(Run("print field @Button.targetGraphic.color\n"
                "print field /UICanvas/playButton/Label.fontSize\n"
                "print field @Button.interactable\n"
                "print field @Canvas/playButton.name\n"
                "print active @Button.targetGraphic/Label\n"
                "set pref float volume 0.5\n"
                "set pref string name \"Ann Lee\"\n"
                "print pref volume\n"
                "expect pref name = \"Ann Lee\"\n"
                "print save GameData stars\n"
                "print save GameData areas\n"
                "print save GameData gems\n"),
            ScriptDriver::kOk)
      << err.str();
  EXPECT_EQ(out.str(),
            "field @Button.targetGraphic.color=[0.2,0.6,1,1]\n"
            "field /UICanvas/playButton/Label.fontSize=36\n"
            "field @Button.interactable=true\n"
            "field @Canvas/playButton.name=playButton\n"
            "active @Button.targetGraphic/Label=true\n"
            "pref volume=0.5\n"
            "save GameData stars=12\n"
            "save GameData areas=[\"bedroom\"]\n"
            "save GameData gems=<absent>\n");
  // The store was written at once.
  PrefsStore reread = PrefsStore::Open(dir / "prefs.json");
  // The value comes from a second store opened on the same file while the first is still open, so
  // it must already have been on disk.
  EXPECT_EQ(reread.GetString("name"), "Ann Lee");
  // This path leads to the preferences file, which does exist, so the refusal is about leaving the
  // saves folder and not about a missing file.
  EXPECT_EQ(Run("print save ../prefs.json volume\n"), ScriptDriver::kCannotRun);
}

TEST_F(ScriptDriverTest, WorldTapsReachObjectsAndScreenshotsAreWritten) {
  // The label serves as a record of what was hit. 180, 320 is the middle of the 360 by 640 screen,
  // where the play button answers with Tapped after the crate has set Crate.
  EXPECT_EQ(Run("tap /Crate\nexpect text /UICanvas/status = Crate\n"
                "tap-screen 180 320\nexpect text /UICanvas/status = Tapped\n"
                "tap-world 0 -4\nframes 2\nwait 0.25\n"
                "screenshot " + (dir / "shot.png").string() + "\n"),
            ScriptDriver::kOk)
      << err.str() << out.str();
  EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
  // The drag takes 0.5 s of game time. The waits that follow name conditions that already hold,
  // one for each form of wait-until.
  EXPECT_EQ(Run("drag-world 0 -4 2 -4 0.5\nexpect text /UICanvas/status = Dragged\n"
                "wait-until scene Driver 1\nwait-until active /UICanvas/playButton/Label 1\n"
                "wait-until text /UICanvas/status Dragged 1\n"
                "wait-until field /Crate.name Crate 1\n"),
            ScriptDriver::kOk)
      << err.str() << out.str();
  Log::Error("the last line");
  // print log 1 shows the newest line only, while expect log 3 is met if the text is found among
  // the last three.
  EXPECT_EQ(Run("print log 1\nexpect log 3 = \"the last line\"\n"), ScriptDriver::kOk) << out.str();
  EXPECT_EQ(out.str(), "error: the last line\n");
  // quit ends the run with success, so the print after it gives no output.
  EXPECT_EQ(Run("pause\nresume\nkey Space\nquit\nprint scene\n"), ScriptDriver::kOk);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace lumen

#include "platform/services/ad_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/service_paths.h"

namespace lumen {
namespace {

// Puts a full-screen ad on show through the network itself, then closes it from a script.
TEST_F(ScriptDriverTest, AdCloseEndsTheShowingAdAndFailsWhenNoneShows) {
  AdNetworkSettings s;
  // Loading takes 0.1 s of game time, so the 0.5 s stepped below is enough for the ad to be ready
  // before Show.
  s.loadLatency = 0.1;
  AdNetwork& network = AdNetwork::Install(s);
  auto ad = network.CreateAd(AdFormat::Interstitial, "i");
  bool closed = false;
  ad->OnAdClosed = [&] { closed = true; };
  ad->Load(AdRequest{});
  engine.StepSeconds(0.5);
  ad->Show();
  engine.StepFrames(2);
  EXPECT_EQ(Run("ad close\n"), ScriptDriver::kOk) << err.str();
  EXPECT_TRUE(closed);
  // The first run closed the only ad, so the same command now has nothing to act on. That is a
  // failure while running, whereas "ad open" is refused when the script is read.
  EXPECT_EQ(Run("ad close\n"), ScriptDriver::kCannotRun);
  EXPECT_NE(err.str().find("ad close: no full-screen ad is showing"), std::string::npos) << err.str();
  EXPECT_EQ(Run("ad open\n"), ScriptDriver::kMalformed);
}

TEST_F(ScriptDriverTest, PrintAnalyticsShowsTheLastEvents) {
  // Makes the test's folder the data folder before the analytics service is installed, so the
  // service does not use the real one.
  DataPaths::Scope paths(DataPaths::Get().WithData(dir));
  AnalyticsService& analytics = AnalyticsService::Install({});
  analytics.LogEvent("level_start", "level_id", "level_4");
  analytics.LogEvent("level_end");
  // The count takes in the last N events. level_4 is a parameter's value and not an event name, so
  // the match covers the parameters too.
  EXPECT_EQ(Run("print analytics 2\n"
                "expect analytics 2 = level_4\n"),
            ScriptDriver::kOk)
      << out.str() << err.str();
  EXPECT_NE(out.str().find("level_start"), std::string::npos);
  EXPECT_NE(out.str().find("level_end"), std::string::npos);
  // level_end is the newest event, so a window of 1 leaves level_start out, although the window of
  // 2 above printed it.
  EXPECT_EQ(Run("expect analytics 1 = level_start\n"), ScriptDriver::kExpectFailed) << "only the last event";
}

}  // namespace
}  // namespace lumen
