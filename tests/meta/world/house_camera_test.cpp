// The house camera against the drawn world: every way it moves keeps the view on the art, and
// the opening tour reaches its last stop before the first level starts.
#include <gtest/gtest.h>

#include "festival/decoration_event_handler.h"
#include "meta/ui/tutorial_handler.h"
#include "meta/world/house_fixture.h"
#include "platform/interaction/touch_camera.h"
#include "platform/render/camera.h"

namespace lumen::testing {
namespace {

// What the house's art covers: from the front lawn's left edge to the celebration's right
// wall, from the bottom of the lawn to the top of the roof tiles (the sky over the front lawn).
constexpr Rect kDrawn{-10.8f, -6.6f, 36.0f, 12.0f};

class HouseCameraTest : public HouseFixture {
 public:
  HouseCameraTest() : HouseFixture(720, 1280) {}
  Camera* Cam() const { return CameraController::instance->GetComponent<Camera>(); }
  void ExpectInsideTheArt(const char* what) {
    const Rect v = Cam()->worldRect();
    const float e = 1e-3f;
    EXPECT_GE(v.x, kDrawn.x - e) << what;
    EXPECT_GE(v.y, kDrawn.y - e) << what;
    EXPECT_LE(v.xMax(), kDrawn.xMax() + e) << what;
    EXPECT_LE(v.yMax(), kDrawn.yMax() + e) << what;
  }
};

TEST_F(HouseCameraTest, NoMoveShowsPastTheDrawnWorld) {
  SkipFirstVisitGuidance();
  ASSERT_TRUE(StartMeta());
  Wait(1.5);
  ExpectInsideTheArt("resting on the bedroom");
  struct Move {
    const char* name;
    Vector3 to;
    float zoom;
  };
  const Move moves[] = {
      {"focus on the bed", {-0.45f, -1.5f, 0}, 0},
      {"focus past the top left", {-20, 20, 0}, 0},
      {"focus past the bottom right", {40, -20, 0}, 0},
      {"dragged far left and zoomed out", {-30, 0, 0}, 12},
      {"zoomed in low", {10, -6, 0}, 3.5f},
  };
  for (const Move& m : moves) {
    if (m.zoom > 0) {
      Transform* t = CameraController::instance->transform();
      t->SetPosition({m.to.x, m.to.y, t->position().z});
      CameraController::instance->touch()->SetZoom(m.zoom);
      Frames(1);
    } else {
      CameraController::instance->SetCameraPosition(m.to);
      for (int i = 0; i < 40; ++i) {
        Frames(1);
        ExpectInsideTheArt(m.name);
      }
    }
    ExpectInsideTheArt(m.name);
  }
}

TEST_F(HouseCameraTest, TheTourEndsOnItsLastStopBeforeTheFirstLevel) {
  keepInterface = true;
  ForgetPlayerRecord();
  ASSERT_TRUE(StartMeta());
  TutorialHandler* tour = TutorialHandler::instance;
  ASSERT_TRUE(tour);
  ASSERT_EQ(tour->wayPoints.size(), 3u);
  CameraWayPoint* last = tour->wayPoints[2].get();
  tour->StartCameraMovement();
  // Stepped until the tour declares the story done; the level loads a second after that.
  for (int i = 0; i < 60 * 30 && GameData::instance->TutorialStatus() == 0; ++i) {
    Frames(1);
    ExpectInsideTheArt("on the tour");
  }
  ASSERT_EQ(GameData::instance->TutorialStatus(), 1);
  const Vector3 at = Cam()->transform()->position();
  EXPECT_NEAR(at.x, last->transform()->position().x, 1e-2);
  EXPECT_NEAR(at.y, last->transform()->position().y, 1e-2);
  EXPECT_NEAR(Cam()->orthographicSize, last->Size, 1e-2);
  // Each stop differs from the one before, so every leg of the tour takes time.
  EXPECT_NE(tour->wayPoints[0]->Size, last->Size);
}

// The festival's own area setting alone decides which decorations load the festive look.
TEST_F(HouseCameraTest, TheFestiveLookFollowsTheFestivalsArea) {
  SkipFirstVisitGuidance();
  ASSERT_TRUE(StartMeta());
  ASSERT_TRUE(DecorationEventHandler::instance);
  struct Case {
    AreaType festival;
    bool festiveLook;
  };
  for (const Case c : {Case{AreaType::kitchen, false}, Case{AreaType::bedroom, true}}) {
    ASSERT_TRUE(Restart());
    DecorationEventHandler::instance->areaType = c.festival;
    EventBroker::CallOnOptionSelected(AreaType::bedroom, "bed", 1, false);
    Settle();
    Settle();
    bool festive = false;
    GameObject* looks = Item(AreaType::bedroom, "bed")->FindChild("looks");
    ASSERT_TRUE(looks);
    for (const auto& child : looks->children())
      if (child->alive() && child->name.find("_new_4_") != std::string::npos) festive = true;
    EXPECT_EQ(festive, c.festiveLook) << AreaTypeName(c.festival);
  }
}

}  // namespace
}  // namespace lumen::testing
