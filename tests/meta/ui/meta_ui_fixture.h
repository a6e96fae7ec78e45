#pragma once
// The real meta scene with its interface, for a player past the first-visit guidance: paths
// below the interface root, texts, taps and screenshots.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_task_panel.h"
#include "meta/world/house_fixture.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace lumen::testing {

class MetaUiTest : public HouseFixture {
 public:
  MetaUiTest()
      : HouseFixture(std::getenv("LUMEN_SCREENSHOT_DIR") ? 720 : 180, std::getenv("LUMEN_SCREENSHOT_DIR") ? 1280 : 320) {
    keepInterface = true;
    SkipFirstVisitGuidance();
  }
  static constexpr const char* U = "/MetaUI/UICanvas";
  std::string P(const std::string& rest) const { return std::string(U) + "/" + rest; }
  /// The messages' own canvas, drawn above every other.
  std::string M(const std::string& rest) const { return "/MetaUI/PopupCanvas/" + rest; }
  /// The interface object at `path` below the root, shown or not.
  GameObject* At(const std::string& path) const {
    GameObject* g = GameObject::Find("MetaUI");
    size_t from = std::string("/MetaUI/").size();
    while (g && from <= path.size()) {
      const size_t to = std::min(path.find('/', from), path.size());
      g = g->FindChild(path.substr(from, to - from));
      from = to + 1;
    }
    return g;
  }
  UIManager* Ui() const { return UIManager::instance.get(); }
  bool Shown(const std::string& rest) const { return Active(At(P(rest))); }
  std::string TextOf(const std::string& rest) const { return TextAt(P(rest)); }
  std::string TextAt(const std::string& path) const {
    GameObject* g = At(path);
    Text* t = g ? g->GetComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  /// The shipped catalogue's price of the first task.
  int BedPrice() const {
    const Task* bed = FindTask(AreaType::bedroom, "bed");
    return bed ? bed->subTasks.front().stars : -1;
  }
  /// Starts the meta scene and lets the bottom bar slide in.
  void StartAndSettle() {
    Prefs::SetFloat("bottom_buttons_anim_delay", 0.5f);
    ASSERT_TRUE(StartMeta());
    Wait(1.5);
    Settle();
  }
  void OpenTaskBook() {
    ASSERT_TRUE(Tap(P("BottomPanel/TaskBookHolder/TaskBookBtn"))) << lastTapError;
    Settle();
  }
  UITaskItemBase* FirstRow() const {
    auto& rows = Ui()->taskPanel->taskItems;
    return rows.empty() ? nullptr : rows.front().get();
  }
  void Shot(const std::string& name) {
    if (const char* dir = std::getenv("LUMEN_SCREENSHOT_DIR")) {
      std::filesystem::create_directories(std::string(dir) + "/meta");
      EXPECT_EQ(Drive(std::string("screenshot ") + dir + "/meta/" + name + ".png"), 0) << driverOutput;
    }
  }
};

}  // namespace lumen::testing
