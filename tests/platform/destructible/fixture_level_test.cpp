#include <gtest/gtest.h>

#include "platform/core/data_paths.h"
#include "platform/core/engine_fixture.h"
#include "platform/destructible/destructible_sprite.h"
#include "platform/liquid/liquid_system.h"
#include "platform/core/content_root.h"

namespace lumen::testing {
namespace {

class FixtureLevelTest : public EngineTest {
 protected:
  DataPaths::Scope paths{DataPaths::Get().WithContent(LUMEN_CONTENT_DIR)};
  int ParticlesBelow(float y) {
    int n = 0;
    LiquidSystem::For(nullptr).ForEachParticle([&](const LiquidSystem::ParticleView& p) { n += p.position.y < y; });
    return n;
  }
};

// The shipped fixture level, headless: water pours onto the sand, a dig opens a channel, and
// the water runs through it into the container.
TEST_F(FixtureLevelTest, WaterRunsThroughTheDugChannelIntoTheContainer) {
  engine.scenes().AddSceneFolder(std::string(LUMEN_CONTENT_DIR) + "/levels");
  ASSERT_TRUE(engine.scenes().LoadMainScene("SandWaterFixture"));
  engine.StepSeconds(3);
  EXPECT_GT(LiquidSystem::For(nullptr).liveCount(), 100u);
  EXPECT_EQ(ParticlesBelow(0.5f), 0);  // held up by the sand
  // The player's stroke: small steps down through the block under the tap.
  for (float y = 5; y > -0.5f; y -= 0.2f) {
    DestructibleSprite::SliceAll({-3, y}, {-3, y - 0.2f}, 0.8f, DestructiblePaint::Cut, Color::white());
    engine.StepFrames(1);
  }
  engine.StepSeconds(3);
  EXPECT_GT(ParticlesBelow(0.0f), 50);
  EXPECT_EQ(ParticlesBelow(-3.1f), 0);  // and the container holds it
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace lumen::testing

#include <sstream>

#include "platform/automation/presentation.h"
#include "platform/automation/script_driver.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"

namespace lumen::testing {
namespace {

// The same level as a player meets it: drawn, and dug with the pointer through the dig brush.
TEST_F(FixtureLevelTest, ThePointerDigsThroughTheDrawnSand) {
  Screen::Reset();
  PresentationOptions o;
  o.width = 360;
  o.height = 640;
  Presentation presentation = InstallPresentation(engine, o);
  engine.scenes().AddSceneFolder(std::string(LUMEN_CONTENT_DIR) + "/levels");
  ASSERT_TRUE(engine.scenes().LoadMainScene("SandWaterFixture"));
  ASSERT_NE(DestructibleSprite::FirstUnderPoint({-0.3f, 2.5f}), nullptr);
  std::ostringstream out, err;
  ScriptDriver driver(engine, std::filesystem::temp_directory_path(), presentation.render, out, err);
  EXPECT_EQ(driver.RunText("wait 1\ndrag-world -0.3 5 -0.3 -0.8 1\nwait 1\n", "dig.script"), ScriptDriver::kOk)
      << err.str();
  EXPECT_EQ(DestructibleSprite::FirstUnderPoint({-0.3f, 2.5f}), nullptr) << "the stroke cut a channel";
  EXPECT_NE(DestructibleSprite::FirstUnderPoint({3.0f, 2.5f}), nullptr) << "sand away from it stays";
  SDL_Surface* frame = presentation.render->ReadPixels();
  ASSERT_NE(frame, nullptr);
  SDL_FreeSurface(frame);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
}  // namespace lumen::testing
