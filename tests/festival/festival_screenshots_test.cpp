// Pictures of the festival's screens over the festive bedroom, at the portrait size. Written
// to LUMEN_SCREENSHOT_DIR when it is set (docs/screenshots/festival), else to a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "festival/festival_fixture.h"
#include "festival/ui_earn_diyas_popup.h"
#include "festival/ui_event_decor_option_panel.h"
#include "festival/ui_event_lock_popup.h"
#include "festival/ui_event_offer_purchase_popup.h"
#include "festival/ui_event_task_item_base.h"
#include "festival/ui_event_task_popup.h"
#include "festival/ui_event_tutorial_panel.h"
#include "meta/world/camera_controller.h"
#include "platform/ui/button.h"

namespace lumen::testing {
namespace {

// Takes the festival through its screens in the order a player meets them and saves a picture of
// each stop. Shot lets the scene settle, has the driver write a PNG and rejects a failed or nearly
// empty one. Between stops the tests write progress into the bedroom's record and restart, so that
// the house is built from saved data, and then aim the camera again with LookAtBedroom.
class FestivalScreenshotsTest : public FestivalFixture {
 public:
  FestivalScreenshotsTest() : FestivalFixture(720, 1280) {
    const char* dir = std::getenv("LUMEN_SCREENSHOT_DIR");
    // The local variable hides the fixture's member of the same name, hence this->dir for the
    // fallback folder.
    out = dir ? std::filesystem::path(dir) : this->dir / "shots";
    std::filesystem::create_directories(out);
  }
  void Shot(const std::string& name) {
    // Popups and looks animate in; without settling first the picture could catch them halfway.
    Settle();
    const auto file = out / (name + ".png");
    ASSERT_EQ(Drive("screenshot " + file.string()), 0) << name << driverOutput;
    // A blank picture compresses to very little, so the size is a cheap check that something was
    // drawn.
    EXPECT_GT(std::filesystem::file_size(file), 5000u) << name << " looks empty";
  }
  void LookAtBedroom() {
    Vector3 c = Of<AreaView>(AreaType::bedroom)->center->position();
    Transform* cam = CameraController::instance->transform();
    // Just x and y follow the bedroom's centre. The camera keeps its own z, its distance from the
    // flat scene.
    cam->SetPosition({c.x, c.y, cam->position().z});
  }
  std::filesystem::path out;
};

TEST_F(FestivalScreenshotsTest, EveryScreen) {
  ASSERT_TRUE(StartMeta());
  // A few bedroom tasks done: the bar shows the way to the festival.
  Bedroom()->SaveData("bed", "bed", 1, false);
  Bedroom()->SaveData("broom_clean", "broom", -1, false);
  Bedroom()->SaveData("cover_remove", "cover", -1, false);
  // The restart makes the scene read the record just written; the camera starts over too, so it is
  // aimed again after it.
  ASSERT_TRUE(Restart());
  LookAtBedroom();
  UIEventLockPopup::instance->Show();
  Shot("lock_popup");
  UIEventLockPopup::instance->Hide();

  FinishBedroom();
  // With status 0 the tutorial comes up after the restart, and the following shots walk through
  // its steps by calling the button handlers directly.
  GameData::instance->SetEventTutorialStatus(0);
  ASSERT_TRUE(Restart());
  LookAtBedroom();
  Ui();
  Shot("event_button");  // the tutorial's first step points at it
  UIEventTutorialPanel::instance->EventButtonClicked();
  Shot("tutorial_gems");
  UIEventTutorialPanel::instance->HUDGemsContinueClicked();
  Shot("earn_gems_popup");
  UIEarnDiyasPopup::instance->ContinueClicked();

  // One of the window's two sub-tasks becomes festive, so the list shows a row that is partly
  // done.
  Bedroom()->SaveData("window", "curtain", 4, true);
  UIEventTaskPopup::instance->Show();
  Shot("task_list");
  UIEventOfferPurchasePopup::instance->Show();
  Shot("offer_popup");
  UIEventOfferPurchasePopup::instance->Hide();
  // Entries of taskItems can be empty. Pressing the bed's row opens the decoration panel, which
  // previews look 4 in its animated form before anything is paid.
  for (auto& r : UIEventTaskPopup::instance->taskItems)
    if (r && r->task.key == "bed") r->action->Press();
  EXPECT_TRUE(ShowsLook("bed", "bedroom_bed_new_4_anim"));
  Shot("decor_panel");
  UIEventDecorOptionPanel::instance->CompleteSubTaskAndSaveData();

  // Puts the Decor and Single tasks on look 4 in the record; other task types have no festive look
  // to save here.
  for (const Task& t : Tasks()->Catalogue()->allTasks)
    if (t.type == TaskType::Decor || t.type == TaskType::Single)
      for (const SubTask& s : t.subTasks) Bedroom()->SaveData(t.key, s.key, 4, true);
  ASSERT_TRUE(Restart());
  LookAtBedroom();
  EXPECT_TRUE(ShowsLook("lamp", "bedroom_lamp_new_4_plain"));
  Shot("bedroom_festive");
}

TEST_F(FestivalScreenshotsTest, TheHouseWithItsInterfaceDuringTheFestival) {
  // Set before the start, since the real interface is what this picture is about.
  keepInterface = true;
  SkipFirstVisitGuidance();
  ASSERT_TRUE(StartMeta());
  FinishBedroom();
  // Marks the tutorial as seen, so that its panel does not cover the event button.
  GameData::instance->SetEventTutorialStatus(1);
  ASSERT_TRUE(Restart());
  LookAtBedroom();
  Wait(0.5);  // the main panel sets its event button 0.2 s after it shows
  Shot("meta_ui_event_button");
}

}  // namespace
}  // namespace lumen::testing
