#pragma once
// The real meta scene on a fresh install, without the main scene: its records, areas, items,
// executors and camera, with looks streamed from the content. Streaming runs on the asset
// worker; Settle() waits for it and lets the completions arrive.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "meta/events/event_broker.h"
#include "meta/world/area.h"
#include "meta/world/area_manager.h"
#include "meta/world/area_view.h"
#include "meta/world/camera_controller.h"
#include "meta/world/meta_world_ui.h"
#include "persistence/decor_data.h"
#include "persistence/game_data.h"
#include "persistence/task_data.h"
#include "platform/assets/asset_stream.h"
#include "platform/core/asset_worker.h"
#include "platform/assets/sprites.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/content_root.h"
#include "support/game_fixture.h"

namespace lumen::testing {

/// Stands in for the meta interface: records what the house asks of it.
class RecordingUi : public MetaWorldUi {
 public:
  struct Panel {
    AreaType area;
    std::string task, subTask;
    int decorId, selectionId;
    bool redecor;
  };
  std::vector<Panel> panels;
  void ShowDecorOptionPanel(AreaType area, const Task& task, const SubTask& subTask, int decorId, int selectionId,
                            bool redecor) override {
    panels.push_back({area, task.key, subTask.key, decorId, selectionId, redecor});
  }
};

class HouseFixture : public GameFixture {
 public:
  /// `shippedLevels`: levels are the game's own, so a walk can play one with its solution.
  explicit HouseFixture(int width = 180, int height = 320, bool shippedLevels = false)
      : GameFixture(7, width, height, shippedLevels) {
    AssetStream::SetFolders({}, {});
    AssetStream::ClearRequests();
    Sprites::Clear();
    engine.scenes().RegisterScene("Meta", std::filesystem::path(LUMEN_CONTENT_DIR) / "scenes" / "Meta.json");
  }
  /// The house as a player meets it once the opening story, the help screen and the interface
  /// tutorial are behind them: the player record of a first start with those flags set.
  void SkipFirstVisitGuidance() {
    nlohmann::json values = {{"play_count", 1},       {"tutorial_status", 1}, {"help_status", 1},
                             {"ui_tutorial_status", 1}, {"current_area", 1},    {"bedroom", 1}};
    std::filesystem::create_directories(dir / "saves");
    std::ofstream(dir / "saves" / "game_data.json") << nlohmann::json{{"format", 1}, {"values", values}}.dump();
  }
  /// Whether the scene's own interface stays (its tests) or goes before it starts (the house's).
  bool keepInterface = false;
  /// A fresh install: no player record at all.
  void ForgetPlayerRecord() { std::filesystem::remove(dir / "saves" / "game_data.json"); }
  ~HouseFixture() override {
    engine.scenes().UnloadAll();
    Instance<AssetWorker>::Require().Drain();
  }

  /// Loads the meta scene as a fresh start of it and lets its first loads arrive.
  bool StartMeta() {
    if (!engine.scenes().LoadMainScene("Meta")) return false;
    // The house on its own: tests of the house stand in for the interface themselves.
    if (!keepInterface)
      if (GameObject* ui = GameObject::Find("MetaUI")) Destroy(ui);
    Frames(1);
    Settle();
    return true;
  }
  /// Leaves the meta scene and enters it again (a return from a level).
  bool Restart() {
    engine.scenes().UnloadAll();
    Frames(1);
    return StartMeta();
  }
  /// Lets every load under way finish and hand over its completion.
  void Settle() {
    for (int i = 0; i < 6; ++i) {
      Instance<AssetWorker>::Require().Drain();
      Frames(1);
    }
  }
  /// A first start as the player makes it: accept the privacy policy, Play on the main menu, and
  /// the house loaded. The driver's result (ScriptDriver::kOk when the house was reached).
  int PlayIntoTheHouse() {
    const int result = Drive(R"(
wait 2.7
tap /PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/AcceptButton
tap @ViewMainMenu.playButton
wait-until scene Meta 10
wait 2
)");
    Settle();
    return result;
  }

  GameObject* AreaObject(AreaType a) const { return GameObject::Find(AreaTypeName(a)); }
  template <class T>
  T* Of(AreaType a) const {
    GameObject* o = AreaObject(a);
    return o ? o->GetComponent<T>() : nullptr;
  }
  GameObject* Item(AreaType a, const std::string& key) const {
    AreaView* v = Of<AreaView>(a);
    return v && v->unlocked ? v->unlocked->FindChild(key) : nullptr;
  }
  /// Active children of an item's looks parent.
  std::vector<GameObject*> ShownLooks(AreaType a, const std::string& key) const {
    std::vector<GameObject*> out;
    GameObject* item = Item(a, key);
    GameObject* looks = item ? item->FindChild("looks") : nullptr;
    if (looks)
      for (const auto& c : looks->children())
        if (c->alive() && c->activeSelf()) out.push_back(c.get());
    return out;
  }
  std::vector<std::string> LookNames(AreaType a, const std::string& key) const {
    std::vector<std::string> out;
    for (GameObject* g : ShownLooks(a, key)) out.push_back(g->name);
    return out;
  }
  bool Active(GameObject* o) const { return o && o->activeInHierarchy(); }

  /// The catalogue task and sub-task of the area (loaded areas only).
  const Task* FindTask(AreaType a, const std::string& key) const {
    TaskData* t = Of<TaskData>(a);
    return t ? t->FindTask(key) : nullptr;
  }
};

}  // namespace lumen::testing
