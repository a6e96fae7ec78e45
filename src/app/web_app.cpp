// The browser build's loop: one game frame per animation frame of the page. Tests take the
// frames over (lumen_web_frames) so that input lands on the same simulated frame as natively.
#include "web_app.h"

#include <emscripten.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app_window.h"
#include "platform/automation/script_driver.h"
#include "platform/automation/selector.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/render_system.h"

namespace lumen::web {

namespace {
struct Page {
  Engine* engine = nullptr;
  AppWindow* window = nullptr;
  RenderSystem* render = nullptr;
  std::filesystem::path data;
  bool fixedStep = false;
  bool driven = false;  // a test steps the frames itself
  double last = 0;
  double frames = 0;
  std::unique_ptr<ScriptDriver> driver;
};
Page gPage;

void Frame(double dt) {
  bool quit = false;
  gPage.window->Pump(*gPage.engine, *gPage.render, quit);
  gPage.engine->Step(dt);
  if (gPage.frames++ == 0) EM_ASM({ Module.lumenFirstFrameAt = performance.now(); });
}

// A screen point of the game (drawable pixels, from the bottom left) as the page's canvas
// pixels from the top left, "x y"; the string lives until the next call.
const char* CanvasPoint(Vector2 p) {
  static std::string out;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(gPage.window->renderer(), &w, &h);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f %.3f", static_cast<double>(p.x), static_cast<double>(h - p.y));
  return (out = buf).c_str();
}

const char* Error(const std::string& why) {
  static std::string out;
  return (out = "error: " + why).c_str();
}

void OnAnimationFrame() {
  if (gPage.driven) return;
  const double now = emscripten_get_now() / 1000.0;
  double dt = gPage.last > 0 ? now - gPage.last : Engine::kHeadlessFrame;
  gPage.last = now;
  // A tab in the background gets no frames; the game resumes where it was, not a leap later.
  if (dt <= 0 || dt > 0.25) dt = Engine::kHeadlessFrame;
  Frame(gPage.fixedStep ? Engine::kHeadlessFrame : dt);
}
}  // namespace

void RunInPage(Engine& engine, AppWindow& window, RenderSystem& render, const std::filesystem::path& data,
               bool fixedStep) {
  gPage.engine = &engine;
  gPage.window = &window;
  gPage.render = &render;
  gPage.data = data;
  gPage.fixedStep = fixedStep;
  // A test that steps every frame itself asks so in the address: not one frame runs before it.
  gPage.driven = EM_ASM_INT({ return Module.lumenDriven ? 1 : 0; }) != 0;
  EM_ASM({ if (Module.lumenStarted) Module.lumenStarted(); });
  emscripten_set_main_loop(OnAnimationFrame, 0, 1);
  __builtin_unreachable();
}

}  // namespace lumen::web

using lumen::web::gPage;

extern "C" {

/// Runs `n` frames of 1/60 s now, after the input the page has queued; from then on only these
/// calls advance the game, until a negative `n` hands the frames back to the page. Returns the
/// number of frames run so far.
EMSCRIPTEN_KEEPALIVE double lumen_web_frames(int n) {
  if (!gPage.engine) return -1;
  gPage.driven = n >= 0;
  gPage.last = 0;
  for (int i = 0; i < n; ++i) lumen::web::Frame(lumen::Engine::kHeadlessFrame);
  return gPage.frames;
}

EMSCRIPTEN_KEEPALIVE double lumen_web_frame_count() { return gPage.frames; }

/// Plays driver script lines (waits, checks, prints) on the driven frames; the exit code as the
/// headless driver's. Output goes to the page's console.
EMSCRIPTEN_KEEPALIVE int lumen_web_script(const char* text) {
  if (!gPage.engine || !text) return lumen::ScriptDriver::kCannotRun;
  gPage.driven = true;
  if (!gPage.driver) {
    gPage.driver = std::make_unique<lumen::ScriptDriver>(*gPage.engine, gPage.data, gPage.render, std::cout, std::cerr);
    gPage.driver->KeepFingersDown(true);
  }
  const int rc = gPage.driver->RunText(text, "page");
  std::cout.flush();
  std::cerr.flush();
  return rc;
}

/// Where a tap on the object `selector` lands, in the page's canvas pixels; or "error: why".
EMSCRIPTEN_KEEPALIVE const char* lumen_web_locate(const char* selector) {
  std::string why;
  lumen::GameObject* go = lumen::Selector::Resolve(selector ? selector : "", &why);
  if (!go) return lumen::web::Error("not found: " + why);
  lumen::Vector2 p;
  if (auto bad = lumen::ScriptDriver::Unreachable(go, p)) return lumen::web::Error(*bad);
  return lumen::web::CanvasPoint(p);
}

}  // extern "C"
