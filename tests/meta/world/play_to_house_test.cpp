// Play on the main menu lands in the real meta scene with the bedroom centred.
#include <gtest/gtest.h>

#include <cstdlib>

#include "meta/world/house_fixture.h"
#include "platform/automation/script_driver.h"
#include "platform/render/camera.h"

namespace lumen::testing {
namespace {

class PlayToHouseTest : public HouseFixture {
 public:
  PlayToHouseTest() : HouseFixture(std::getenv("LUMEN_SCREENSHOT_DIR") ? 720 : 180, std::getenv("LUMEN_SCREENSHOT_DIR") ? 1280 : 320) {}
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
  ASSERT_NE(CameraController::Ins.get(), nullptr);
  Vector3 cam = CameraController::Ins->transform()->position();
  Vector3 centre = Of<AreaView>(AreaType::bedroom)->center->position();
  EXPECT_NEAR(cam.x, centre.x, 1e-3);
  EXPECT_NEAR(cam.y, centre.y, 1e-3);
  auto cams = Camera::allCameras();
  ASSERT_FALSE(cams.empty());
  EXPECT_EQ(cams.back()->gameObject()->name, "MetaCamera") << "the house is drawn over the main camera";
  EXPECT_FALSE(Active(Of<AreaView>(AreaType::bedroom)->locked.get()));
  if (const char* shots = std::getenv("LUMEN_SCREENSHOT_DIR"))
    EXPECT_EQ(Drive(std::string("screenshot ") + shots + "/after_play.png"), 0) << driverOutput;
}

}  // namespace
}  // namespace lumen::testing
