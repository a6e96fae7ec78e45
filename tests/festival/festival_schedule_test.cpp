// When the festival runs: the end date from the remote configuration (the settings asset as the
// fallback), and a festival that is over showing nothing of itself.
#include <gtest/gtest.h>

#include <fstream>

#include "festival/festival_fixture.h"
#include "festival/ui_event_task_popup.h"
#include "festival/ui_event_tutorial_panel.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/service_paths.h"
#include "platform/ui/text.h"
#include "services/remote_config_manager.h"

namespace lumen::testing {
namespace {

// Drives the festival from its end date: a date served through the remote configuration, the
// settings asset's own date, and a clock set long past the end. ServeEndDate writes the server's
// answer, fetches it and activates it, and it has to run before StartMeta, because the end date
// the tests read comes out of that start. The tests then ask EventTimeManager for the date, the
// days left and whether the festival runs, and look at the tutorial panel and task popup for what
// a player would see.
class FestivalScheduleTest : public FestivalFixture {
 public:
  bool Shown(Component* c) const { return c && c->gameObject()->activeInHierarchy(); }
  /// The server answers `endDate` for the festival; fetched and activated as a start would.
  void ServeEndDate(const std::string& endDate) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before the fetch below can read it.
    std::ofstream(ServicePaths::DataDir() / "remote_config.json")
        << nlohmann::json{{RemoteConfigManager::kFestivalEndDateKey, endDate}}.dump();
    RemoteConfigService& service = Instance<RemoteConfigService>::Require();
    bool fetched = false, activated = false;
    service.FetchAsync([&](ConfigTask) { fetched = true; });
    // Fetch and activation finish through callbacks while frames run. The limit of 200 frames
    // turns an answer that never comes into a failed assertion instead of a hang.
    for (int i = 0; i < 200 && !fetched; ++i) Frames(1);
    service.ActivateAsync([&](bool) { activated = true; });
    for (int i = 0; i < 200 && !activated; ++i) Frames(1);
    ASSERT_TRUE(fetched && activated);
  }
};

TEST_F(FestivalScheduleTest, TheRemoteEndDateRunsTheFestivalAndABadOneFallsBackWithOneError) {
  struct Case {
    const char* name;
    const char* remote;
    DateTime now;
    DateTime end;
    int days;
  };
  // Days are whole days, cut off: noon on 1 January to midnight on 10 January is 8.5 days, so 8;
  // noon on 1 November to 15 November is 13.5, so 13. The two unusable dates expect the settings
  // asset's end.
  const Case cases[] = {
      {"a festival the next year", "2030-01-10T00:00:00", DateTime(2030, 1, 1, 12), DateTime(2030, 1, 10), 8},
      {"a malformed date", "2030-13-45T00:00:00", DateTime(2021, 11, 1, 12), DateTime(2021, 11, 15), 13},
      {"no date at all", "next friday", DateTime(2021, 11, 1, 12), DateTime(2021, 11, 15), 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clock::Override(c.now);
    ServeEndDate(c.remote);
    // Capturing begins after the fetch and activation, so just what the start itself logs is
    // counted.
    Log::Capture log;
    ASSERT_TRUE(StartMeta());
    EXPECT_EQ(EventTimeManager::instance->endDate, c.end);
    EXPECT_EQ(EventTimeManager::instance->GetRemainingDays(), c.days);
    EXPECT_TRUE(EventTimeManager::instance->IsRunning());
    // The good row is recognised by its expected end. The other two must name the key once in the
    // log, however often the date is asked for during the start.
    const bool bad = c.end != DateTime(2030, 1, 10);
    EXPECT_EQ(log.Count(RemoteConfigManager::kFestivalEndDateKey), bad ? 1u : 0u);
    engine.scenes().UnloadAll();
    Frames(1);
  }
}

TEST_F(FestivalScheduleTest, WithoutARemoteValueTheSettingsAssetDecides) {
  ASSERT_TRUE(StartMeta());
  EXPECT_EQ(EventTimeManager::instance->endDate, DateTime(2021, 11, 15));
  EXPECT_EQ(EventTimeManager::instance->GetRemainingDays(), 13);
}

TEST_F(FestivalScheduleTest, AFestivalThatIsOverShowsNothingWhenTheEntranceOpens) {
  // Long after the shipped end, as a new player meets it.
  Clock::Override(DateTime(2026, 12, 18, 10));
  ASSERT_TRUE(StartMeta());
  Ui();
  // An unseen tutorial would normally come up with the unlock, so its absence below is due to the
  // date alone.
  GameData::instance->SetEventTutorialStatus(0);
  const Task* unlock = FindTask(AreaType::bedroom, "unlock_entrance");
  EventBroker::CallDoTask(AreaType::bedroom, *unlock, unlock->subTasks.front(), 0, false);
  EXPECT_EQ(ui->Count("event button on"), 0);
  EXPECT_FALSE(Shown(UIEventTutorialPanel::instance));

  // Started again with the entrance open: still nothing, and no label counts below zero.
  GameData::instance->SetAreaState(AreaType::entrance, AreaState::unlocked);
  ASSERT_TRUE(Restart());
  ui = nullptr;
  Ui();
  // An unlocked entrance opens a running festival a tenth of a second after the start; waiting 0.3
  // s makes the checks for nothing meaningful.
  Wait(0.3);
  EXPECT_EQ(GameData::instance->DiwaliEventStart(), 0);
  EXPECT_FALSE(EventTimeManager::instance->IsRunning());
  EXPECT_EQ(ui->Count("event button on"), 0);
  EXPECT_FALSE(Shown(UIEventTutorialPanel::instance));
  // From 15 November 2021 to this clock is a little over 1859 days, so the raw count is far below
  // zero, while DaysToShow and the popup's label stop at 0.
  EXPECT_LT(EventTimeManager::instance->GetRemainingDays(), 0);
  EXPECT_EQ(EventTimeManager::instance->DaysToShow(), 0);
  UIEventTaskPopup::instance->Show();
  ASSERT_TRUE(UIEventTaskPopup::instance->eventRemainingDays);
  EXPECT_EQ(UIEventTaskPopup::instance->eventRemainingDays->text, "0 days");
}

}  // namespace
}  // namespace lumen::testing
