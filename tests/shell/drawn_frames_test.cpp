// The game's own frames look the same drawn the fast way (cameras keep what they go on drawing
// the same in pictures, scaled copies made by SoftScaledCopy) and drawn as SDL alone draws
// them: every frame of a level played by its solution (a scrolling camera, liquid, plants) and
// of a visit to the house is drawn both ways.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/engine_system.h"
#include "platform/render/render_system.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

class BothWays final : public EngineSystem {
 public:
  explicit BothWays(RenderSystem* render) : render_(render) {}
  void OnRender() override {
    render_->keepStaticLayers = true;
    render_->Draw();
    const int kept = render_->lastKept();
    SDL_Surface* a = render_->ReadPixels();
    render_->keepStaticLayers = false;
    render_->softScaledCopies = false;
    render_->Draw();
    SDL_Surface* b = render_->ReadPixels();
    render_->keepStaticLayers = true;
    render_->softScaledCopies = true;
    ++frames;
    if (kept > 0) ++framesKept;
    if (a && b && a->h * a->pitch == b->h * b->pitch &&
        std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->h) * a->pitch) != 0)
      ++framesDiffering;
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
  }
  int frames = 0, framesKept = 0, framesDiffering = 0;

 private:
  RenderSystem* render_;
};

class DrawnFramesTest : public GameFixture {
 public:
  DrawnFramesTest() : GameFixture(/*seed=*/1, 180, 320, /*shippedLevels=*/true) {
    both = static_cast<BothWays*>(engine.AddSystem(std::make_unique<BothWays>(presentation.render)));
  }
  BothWays* both;
};

TEST_F(DrawnFramesTest, ALevelPlayedThroughLooksTheSameDrawnEitherWay) {
  std::ifstream in(std::filesystem::path(LUMEN_CONTENT_DIR) / "levels" / "solutions" / "Level_17.script");
  std::stringstream script;
  script << in.rdbuf();
  Prefs::SetString("PrivacyPolicy", "True");
  ASSERT_TRUE(Boot());
  GameManager::instance->PlayLevel(17);
  ASSERT_EQ(Drive(script.str()), 0) << driverOutput;
  EXPECT_EQ(both->framesDiffering, 0) << "of " << both->frames << " frames";
  EXPECT_GT(both->framesKept, both->frames / 4) << "of " << both->frames << " frames";
}

TEST_F(DrawnFramesTest, AVisitToTheHouseLooksTheSameDrawnEitherWay) {
  ASSERT_TRUE(Boot());
  ASSERT_EQ(Drive(R"(wait 2.7
tap /PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/AcceptButton
tap @ViewMainMenu.playButton
wait-until scene Meta 10
wait 2
drag-world 0 0 3 2 1
wait 1
)"),
            0)
      << driverOutput;
  EXPECT_EQ(both->framesDiffering, 0) << "of " << both->frames << " frames";
  EXPECT_GT(both->framesKept, both->frames / 4) << "of " << both->frames << " frames";
}

}  // namespace
}  // namespace lumen::testing
