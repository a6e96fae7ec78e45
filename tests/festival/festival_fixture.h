#pragma once
// The real meta scene with its festival, on a chosen local date, with a stand-in for the meta
// interface that records what the festival asks of it.
#include <string>
#include <vector>

#include "festival/decoration_event_handler.h"
#include "festival/event_task_handler.h"
#include "festival/event_time_manager.h"
#include "festival/event_ui_host.h"
#include "meta/world/house_fixture.h"
#include "persistence/assigned_task_data.h"
#include "platform/core/clock.h"

namespace lumen::testing {

class RecordingEventUi : public EventUiHost {
 public:
  std::vector<std::string> calls;
  void ShowBottomBar() override { calls.push_back("bottom bar on"); }
  void HideBottomBar() override { calls.push_back("bottom bar off"); }
  void ShowHud() override { calls.push_back("hud on"); }
  void ShowEventButton() override { calls.push_back("event button on"); }
  void RefreshEventButton() override { calls.push_back("event button read again"); }
  void ShowHudGems() override { calls.push_back("hud gems on"); }
  void UseGem(int gems) override {
    calls.push_back("use " + std::to_string(gems));
    GameData::instance->SetGems(GameData::instance->Gems() - gems);
  }
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

class FestivalFixture : public HouseFixture {
 public:
  explicit FestivalFixture(int width = 180, int height = 320) : HouseFixture(width, height) {
    Clock::Override(DateTime(2021, 11, 1, 12));
  }
  ~FestivalFixture() override { Clock::ClearOverride(); }

  /// The interface stand-in, created in the meta scene after it started.
  RecordingEventUi* Ui() {
    if (!ui) {
      ui = GameObject::CreateInScene("EventUi", Scenes().GetActiveScene())->AddComponent<RecordingEventUi>();
      EventUiHost::instance = ui;
    }
    return ui;
  }
  /// Every sub-task of the festival area done on `look`, the entrance unlocked.
  void FinishBedroom(int look = 1) {
    TaskData* catalogue = Of<TaskData>(AreaType::bedroom);
    catalogue->LoadData();
    DecorData* decor = Of<DecorData>(AreaType::bedroom);
    for (const Task& t : catalogue->allTasks)
      for (const SubTask& s : t.subTasks)
        decor->SaveData(t.key, s.key, t.type == TaskType::Decor ? look : t.type == TaskType::Single ? 1 : -1, false);
    GameData::instance->SetAreaState(AreaType::bedroom, AreaState::completed);
    GameData::instance->SetAreaState(AreaType::entrance, AreaState::unlocked);
    GameData::instance->SetCurrentArea(AreaType::entrance);
  }
  /// A finished bedroom with the festival unlocked and its tutorial seen, freshly started.
  void StartOpenFestival() {
    ASSERT_TRUE(StartMeta());
    FinishBedroom();
    GameData::instance->SetEventTutorialStatus(1);
    ASSERT_TRUE(Restart());
    Ui();
  }
  /// Waits until the bedroom item shows exactly the look `look` ("bedroom_bed_new_4_anim").
  bool ShowsLook(const std::string& key, const std::string& look) {
    const std::vector<std::string> want{look};
    // Up to twelve seconds of game time (a chosen look settles after eight), loads drained each step.
    for (int i = 0; i < 120; ++i) {
      if (LookNames(AreaType::bedroom, key) == want) return true;
      Settle();
    }
    return LookNames(AreaType::bedroom, key) == want;
  }
  DecorData* Bedroom() const { return Of<DecorData>(AreaType::bedroom); }
  EventTaskHandler* Tasks() const { return EventTaskHandler::instance; }

  RecordingEventUi* ui = nullptr;
};

}  // namespace lumen::testing
