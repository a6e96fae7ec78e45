/*
 * Polls the space key on each update and turns a request into a PNG: the rendered frame is read
 * back, scaled into a second surface and written out. The key press and the reflected TakeAShot
 * field share one flag, so both routes end in the same Capture call.
 */
#include "puzzles/screen_capture.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/save/save_paths.h"

namespace lumen {

void ScreenCapture::Update() {
  if (Input::GetKeyDown(KeyCode::Space)) TakeAShot = true;
  if (!TakeAShot) return;
  // Cleared before the capture, so a failing one is logged once instead of being retried on every
  // update.
  TakeAShot = false;
  Capture();
}

std::filesystem::path ScreenCapture::Capture() {
  Engine* engine = Instance<Engine>::TryGet();
  RenderSystem* render = engine ? engine->GetSystem<RenderSystem>() : nullptr;
  if (!render) {
    Log::Error("screen capture: no renderer");
    return {};
  }
  SDL_Surface* frame = render->ReadPixels();
  if (!frame) {
    Log::Error("screen capture: the frame cannot be read");
    return {};
  }
  SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, frame->w * 2, frame->h * 2, 32, SDL_PIXELFORMAT_ARGB8888);
  std::filesystem::path file = SavePaths::DataDir() / fmt::format("shot_{}.png", Time::time());
  std::string error;
  // The chain stops at the first failure, so a null surface is never drawn into. A 640×360 frame
  // fills a 1280×720 one.
  bool ok = big && SDL_BlitScaled(frame, nullptr, big, nullptr) == 0 && SavePng(big, file, &error);
  if (big) SDL_FreeSurface(big);
  SDL_FreeSurface(frame);
  if (!ok) {
    // `error` stays empty when an SDL call failed before SavePng ran; SDL's own message is logged
    // then.
    Log::Error("screen capture: {}", error.empty() ? std::string(SDL_GetError()) : error);
    return {};
  }
  return file;
}

LUMEN_COMPONENT(ScreenCapture) {
  t.Base<Behaviour>();
  t.Field("TakeAShot", &ScreenCapture::TakeAShot);
}

}  // namespace lumen
