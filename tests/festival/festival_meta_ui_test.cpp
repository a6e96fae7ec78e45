// The festival reached from the meta interface: the main panel's event button, its days label,
// the HUD gem counter and the bottom bar follow the festival.
#include <gtest/gtest.h>

#include "festival/festival_fixture.h"
#include "festival/ui_event_lock_popup.h"
#include "festival/ui_event_task_popup.h"
#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_bottom_panel.h"
#include "meta/ui/ui_hud_panel.h"
#include "meta/ui/ui_main_panel.h"
#include "platform/ui/text.h"

namespace lumen::testing {
namespace {

class FestivalMetaUiTest : public FestivalFixture {
 public:
  // The base constructor has already set the clock to noon on 1 November 2021; a test that needs
  // another date overrides it again.
  FestivalMetaUiTest() {
    keepInterface = true;
    SkipFirstVisitGuidance();
  }
};

TEST_F(FestivalMetaUiTest, TheEventButtonOpensTheLockPopupThenTheList) {
  ASSERT_TRUE(StartMeta());
  ASSERT_TRUE(UIManager::instance && UIManager::instance->mainPanel);
  UIManager::instance->mainPanel->EventButtonClicked();
  EXPECT_TRUE(UIEventLockPopup::instance->gameObject()->activeInHierarchy()) << "entrance still locked";
  EXPECT_FALSE(UIEventTaskPopup::instance->gameObject()->activeInHierarchy());

  FinishBedroom();
  GameData::instance->SetEventTutorialStatus(1);
  ASSERT_TRUE(Restart());
  // Fetched after the restart instead of reusing the panel clicked above, which belongs to the
  // earlier start.
  UIMainPanel* panel = UIManager::instance->mainPanel.get();
  panel->SetEventButton();
  EXPECT_TRUE(panel->eventOption->activeSelf());
  EXPECT_EQ(panel->eventRemainingDays->text, "13 days");
  EXPECT_TRUE(UIManager::instance->hUDPanel->gems->activeSelf()) << "festival open and running";
  panel->EventButtonClicked();
  // The list's rows load on the asset worker, so they have to settle before taskItems is read.
  Settle();
  EXPECT_TRUE(UIEventTaskPopup::instance->gameObject()->activeInHierarchy());
  EXPECT_FALSE(UIEventTaskPopup::instance->taskItems.empty());
  EXPECT_FALSE(UIManager::instance->bottomPanel->gameObject()->activeSelf()) << "the list hides the bottom bar";
  UIEventTaskPopup::instance->Hide();
  EXPECT_TRUE(UIManager::instance->bottomPanel->gameObject()->activeSelf());
}

TEST_F(FestivalMetaUiTest, AnEndedFestivalHidesTheButtonButStillWritesTheDays) {
  // Set before StartMeta, so the festival is already over when the scene starts. The fixture's
  // destructor clears the override.
  Clock::Override(DateTime(2021, 11, 16, 9));
  ASSERT_TRUE(StartMeta());
  UIMainPanel* panel = UIManager::instance->mainPanel.get();
  panel->SetEventButton();
  EXPECT_FALSE(panel->eventOption->activeSelf());
  EXPECT_EQ(panel->eventRemainingDays->text, "0 days") << "a days label never counts below zero";
}

}  // namespace
}  // namespace lumen::testing
