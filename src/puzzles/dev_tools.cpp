/*
 * Two developer aids that both reach the renderer through the engine and do without it when there
 * is none. The capture reads the frame's pixels, scales them up and writes a PNG, once for each
 * request. The overlay builds its own canvas and label the first time it is enabled, then rewrites
 * the label on every update.
 */
#include "puzzles/dev_tools.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/save/save_paths.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace lumen {

namespace {
RenderSystem* Renderer() {
  Engine* e = Engine::TryGet();
  return e ? e->GetSystem<RenderSystem>() : nullptr;
}
}  // namespace

void screenshot::Update() {
  if (Input::GetKeyDown(KeyCode::Space)) TakeAShot = true;
  if (!TakeAShot) return;
  // Cleared before the capture, so a failed attempt is not repeated on the next frame.
  TakeAShot = false;
  Capture();
}

std::filesystem::path screenshot::Capture() {
  RenderSystem* render = Renderer();
  if (!render) {
    Log::Error("screenshot: no renderer");
    return {};
  }
  SDL_Surface* frame = render->ReadPixels();
  if (!frame) {
    Log::Error("screenshot: the frame cannot be read");
    return {};
  }
  // Doubling both sides gives four times the pixels: an 800x600 frame becomes 1600x1200.
  SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, frame->w * 2, frame->h * 2, 32, SDL_PIXELFORMAT_ARGB8888);
  std::filesystem::path file = SavePaths::DataDir() / fmt::format("shot_{}.png", Time::time());
  std::string error;
  // The chain stops at the first failure. SavePng has its own error text; when that is empty, the
  // log below falls back to SDL's last error.
  bool ok = big && SDL_BlitScaled(frame, nullptr, big, nullptr) == 0 && SavePng(big, file, &error);
  // Both surfaces are released before the result is looked at, so the failure return leaks
  // neither.
  if (big) SDL_FreeSurface(big);
  SDL_FreeSurface(frame);
  if (!ok) {
    Log::Error("screenshot: {}", error.empty() ? std::string(SDL_GetError()) : error);
    return {};
  }
  return file;
}

void RenderStats::OnEnable() {
  // The box outlives a disable, which merely hides it, so enabling again reuses it instead of
  // building a second one.
  if (box_) {
    box_->SetActive(true);
    return;
  }
  GameObject* canvasGo = GameObject::Create("RenderStats", transform());
  canvasGo->ReplaceTransform<RectTransform>();
  canvasGo->AddComponent<Canvas>()->sortingOrder = 1000;
  GameObject* textGo = GameObject::Create("Lines", canvasGo->transform());
  auto* rt = textGo->ReplaceTransform<RectTransform>();
  // Anchors and pivot share the top left corner, so the offset (10, -10) means 10 units in and 10
  // down.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  rt->sizeDelta = {150, 50};
  rt->SetAnchoredPosition({10, -10});
  Text* text = textGo->AddComponent<Text>();
  text->fontSize = 14;
  box_ = canvasGo;
  label_ = text;
}

void RenderStats::OnDisable() {
  if (GameObject* b = box_.get()) b->SetActive(false);
}

void RenderStats::Update() {
  // This renderer counts draw calls only; pass changes and vertices have no counter to show.
  lines.clear();
  if (RenderSystem* render = Renderer()) lines = fmt::format("Draw Calls: {}", render->lastDrawCalls());
  if (Text* t = label_.get()) t->SetText(lines);
}

LUMEN_COMPONENT(screenshot) {
  t.Base<Behaviour>();
  t.Field("TakeAShot", &screenshot::TakeAShot);
}

LUMEN_COMPONENT(RenderStats) { t.Base<Behaviour>(); }

}  // namespace lumen
