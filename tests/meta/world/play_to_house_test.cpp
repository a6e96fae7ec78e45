// Play on the main menu lands in the real meta scene with the bedroom centred.
#include <gtest/gtest.h>

#include <cstdlib>

#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_bottom_panel.h"
#include "meta/ui/ui_task_notification_area.h"
#include "meta/ui/ui_task_notification_item.h"
#include "meta/ui/ui_task_panel.h"
#include "meta/world/house_fixture.h"
#include "meta/world/template_loader.h"
#include "platform/core/scene.h"
#include "platform/automation/script_driver.h"
#include "platform/input/pointer_input.h"
#include "platform/interaction/touch_camera.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/image.h"

namespace lumen::testing {
namespace {

// Checks the way from the main menu into the Meta scene, and how the house view behaves once
// there. Three of the tests boot, wait, accept the privacy popup and tap Play through a driver
// script, then look at the camera, the task strip or the pointer controls. The template test
// instead loads Meta beside the active scene, to see where copies end up. Each test has to boot
// first and let frames run before it reads singletons such as CameraController::instance.
class PlayToHouseTest : public HouseFixture {
 public:
  // Both sizes are 9:16, so the layout keeps its proportions; the small one applies unless a
  // screenshot directory is set.
  PlayToHouseTest() : HouseFixture(std::getenv("LUMEN_SCREENSHOT_DIR") ? 720 : 180, std::getenv("LUMEN_SCREENSHOT_DIR") ? 1280 : 320) {
    SkipFirstVisitGuidance();
  }
};

TEST_F(PlayToHouseTest, PlayLandsInTheHouseWithTheBedroomCentred) {
  ASSERT_TRUE(Boot());
  EXPECT_EQ(Drive(R"(
wait 2.7
tap /PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/AcceptButton
tap @ViewMainMenu.playButton
wait-until scene Meta 10
wait 2
expect field /ViewLoading.isVisible = false
)"),
            ScriptDriver::kOk)
      << driverOutput;
  ASSERT_EQ(ActiveScene(), "Meta");
  Settle();
  // Asserted rather than expected, because the next line dereferences the instance.
  ASSERT_NE(CameraController::instance.get(), nullptr);
  Vector3 cam = CameraController::instance->transform()->position();
  Vector3 centre = Of<AreaView>(AreaType::bedroom)->center->position();
  EXPECT_NEAR(cam.x, centre.x, 1e-3);
  EXPECT_NEAR(cam.y, centre.y, 1e-3);
  auto cams = Camera::allCameras();
  ASSERT_FALSE(cams.empty());
  // The last entry of allCameras() is taken as the one drawn on top, so MetaCamera has to come
  // after the main camera.
  EXPECT_EQ(cams.back()->gameObject()->name, "MetaCamera") << "the house is drawn over the main camera";
  EXPECT_FALSE(Active(Of<AreaView>(AreaType::bedroom)->locked.get()));
  if (const char* shots = std::getenv("LUMEN_SCREENSHOT_DIR")) {
    EXPECT_EQ(Drive(std::string("screenshot ") + shots + "/after_play.png"), 0) << driverOutput;
  }
}

// The house assigns its first task as it starts, before the area's thumbnails have streamed in.
TEST_F(PlayToHouseTest, TheTaskNotificationNeverShowsAnEmptyPicture) {
  ASSERT_TRUE(Boot());
  // The script stops at the tap, with no wait for the scene, so that the loop below also sees the
  // frames in which the house is still loading.
  ASSERT_EQ(Drive("wait 2.7\ntap /PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/AcceptButton\n"
                  "tap @ViewMainMenu.playButton\n"),
            ScriptDriver::kOk)
      << driverOutput;
  // Every frame from Play on: the house loads, assigns the task and announces it.
  int shown = 0;
  for (int frame = 0; frame < 900; ++frame) {
    // Looked up afresh in every frame, since the manager, its panel and the strip may not exist
    // yet while the scene loads.
    UIManager* ui = UIManager::instance.get();
    UIBottomPanel* bar = ui ? ui->bottomPanel.get() : nullptr;
    UITaskNotificationArea* strip = bar ? bar->notificationArea.get() : nullptr;
    if (strip && strip->itemContainer) {
      for (const auto& row : strip->itemContainer->gameObject()->children()) {
        auto* item = row->GetComponent<UITaskNotificationItem>();
        if (!item || !row->activeInHierarchy()) continue;
        // Counts rows per frame, not separate notifications: one row visible for 50 frames adds
        // 50.
        ++shown;
        ASSERT_NE(item->icon.get(), nullptr);
        ASSERT_NE(item->icon->GetSprite(), nullptr) << "frame " << frame << ": an empty frame where the task's picture goes";
      }
    }
    Frames(1);
  }
  EXPECT_EQ(ActiveScene(), "Meta");
  // Without this check the test would pass if no row had ever appeared.
  EXPECT_GT(shown, 0) << "the assigned task is announced";
}

TEST_F(PlayToHouseTest, TemplatesAreCopiedIntoTheLoadersSceneWhicheverSceneIsActive) {
  ASSERT_TRUE(Boot());
  Scene* main = Scenes().GetActiveScene();
  auto op = Scenes().LoadSceneAsync("Meta");
  ASSERT_TRUE(WaitUntil([] { return Scenes().GetSceneByName("Meta") != nullptr; }, 5));
  Scene* meta = Scenes().GetSceneByName("Meta");
  // Meta can already be found by name while the first scene is still the active one; the test
  // depends on that gap.
  ASSERT_EQ(Scenes().GetActiveScene(), main);
  auto* loader = GameObject::CreateInScene("Loader", meta)->AddComponent<TemplateLoader>();
  GameObject* copy = nullptr;
  // The callback writes to a local by reference, so the coroutine has to finish in Settle() before
  // the test returns.
  loader->StartCoroutine(loader->LoadTemplate("kitchen_stove_new_2_plain", [&](GameObject* g) { copy = g; }));
  Settle();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->scene(), meta);
  EXPECT_EQ(copy->parent(), nullptr) << "at the scene root";
}

TEST_F(PlayToHouseTest, ThePlayerDragsAndWheelsTheHouseCamera) {
  ASSERT_TRUE(Boot());
  ASSERT_EQ(Drive("wait 2.7\ntap /PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/AcceptButton\n"
                  "tap @ViewMainMenu.playButton\nwait-until scene Meta 10\nwait 2\n"),
            ScriptDriver::kOk)
      << driverOutput;
  Settle();
  Transform* cam = CameraController::instance->transform();
  const float x0 = cam->position().x;
  const Vector2 mid(Screen::width() / 2.f, Screen::height() / 2.f);
  // A third of the screen's width whatever its size: a drag moves the view by the same share.
  const float step = Screen::width() / 18.f;
  PointerInput::QueuePointer({0, PointerAction::Down, mid});
  Frames(1);
  for (int i = 1; i <= 6; ++i) {
    // Positions are absolute, so each one is worked out from the middle; a frame after each event
    // lets the camera follow it as a real drag.
    PointerInput::QueuePointer({0, PointerAction::Move, mid - Vector2(step * i, 0)});
    Frames(1);
  }
  // Released exactly where the last move ended, so letting go adds no travel of its own.
  PointerInput::QueuePointer({0, PointerAction::Up, mid - Vector2(step * 6, 0)});
  Frames(1);
  EXPECT_GT(cam->position().x, x0 + 0.5f) << "dragging left shows more of the house to the right";
  TouchCamera* touch = CameraController::instance->touch();
  const float z0 = touch->zoom();
  // Brings the pointer back to the middle with nothing pressed, so the wheel acts there and no
  // drag is resumed.
  PointerInput::QueuePointer({0, PointerAction::Move, mid});
  PointerInput::QueueScroll(2);
  Frames(1);
  EXPECT_LT(touch->zoom(), z0) << "the wheel zooms in";
  // Forty frames of -3 push far past the limit, so zoom has to end exactly on maxZoom; larger
  // values mean a wider view.
  for (int i = 0; i < 40; ++i) {
    PointerInput::QueueScroll(-3);
    Frames(1);
  }
  EXPECT_FLOAT_EQ(touch->zoom(), touch->maxZoom) << "zoom stays within its limits";
}

}  // namespace
}  // namespace lumen::testing
