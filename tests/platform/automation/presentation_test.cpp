/*
 * Checks when a headless run draws: on demand, only when a picture is asked for, or on every
 * frame. Each test installs a small 64 by 32 presentation with one camera, and reads the result
 * through the camera's background colour and the count of frames drawn.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/automation/presentation.h"
#include "platform/core/engine_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"

namespace lumen {
namespace {

class HeadlessDrawing : public testing::EngineTest {
 protected:
  HeadlessDrawing() { Screen::Reset(); }
  RenderSystem* Install(bool onDemand) {
    PresentationOptions o;
    o.width = 64;
    o.height = 32;
    o.drawOnDemand = onDemand;
    RenderSystem* render = InstallPresentation(engine, o).render;
    camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->backgroundColor = {1, 0, 0, 1};
    return render;
  }
  static uint32_t Pixel(RenderSystem* render) {
    SDL_Surface* s = render->ReadPixels();
    // The mask removes the top byte, leaving red, green and blue, so a red background reads as
    // 0xff0000.
    const uint32_t p = static_cast<uint32_t*>(s->pixels)[0] & 0xffffff;
    SDL_FreeSurface(s);
    return p;
  }
  Camera* camera = nullptr;
};

TEST_F(HeadlessDrawing, FramesAreDrawnOnlyWhenThePictureIsAskedFor) {
  RenderSystem* render = Install(true);
  engine.StepFrames(10);
  EXPECT_EQ(render->framesDrawn(), 0u) << "passing frames draw nothing";
  EXPECT_EQ(Pixel(render), 0xff0000u) << "reading the pixels draws the frame as it stands";
  EXPECT_EQ(render->framesDrawn(), 1u);
  EXPECT_EQ(Pixel(render), 0xff0000u);
  EXPECT_EQ(render->framesDrawn(), 1u) << "no frame passed: the picture is still current";

  camera->backgroundColor = {0, 0, 1, 1};
  engine.StepFrames(1);
  EXPECT_EQ(Pixel(render), 0x0000ffu) << "never a stale picture";
  const auto file = std::filesystem::temp_directory_path() / ("lumen-on-demand-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(render->Screenshot(file));
  // The second pixel read in this half made the count 2, and the screenshot drew once more
  // although no frame had passed, which makes 3.
  EXPECT_EQ(render->framesDrawn(), 3u);
  std::filesystem::remove(file);
}

TEST_F(HeadlessDrawing, EveryFrameIsDrawnWhenAsked) {
  RenderSystem* render = Install(false);
  engine.StepFrames(10);
  EXPECT_EQ(render->framesDrawn(), 10u);
}

}  // namespace
}  // namespace lumen
