/*
 * Shows the renderer's draw call count in a small overlay that it builds itself. The first enable
 * creates a canvas with one text line; later enables and disables only switch that canvas on and
 * off. Each update rewrites the text.
 */
#include "puzzles/render_stats.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace lumen {

namespace {
RenderSystem* Renderer() {
  Engine* e = Instance<Engine>::TryGet();
  return e ? e->GetSystem<RenderSystem>() : nullptr;
}
}  // namespace

void RenderStats::OnEnable() {
  // The box survives a disable, so it is shown again instead of building a second one.
  if (box_) {
    box_->SetActive(true);
    return;
  }
  GameObject* canvasGo = GameObject::Create("RenderStats", transform());
  canvasGo->ReplaceTransform<RectTransform>();
  canvasGo->AddComponent<Canvas>()->sortingOrder = 1000;
  GameObject* textGo = GameObject::Create("Lines", canvasGo->transform());
  auto* rt = textGo->ReplaceTransform<RectTransform>();
  // Anchor and pivot share the top left corner, so the offset below sets the box 10 units in from
  // both edges.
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
  // With no engine or render system the text stays empty, as it was cleared above.
  if (RenderSystem* render = Renderer()) lines = fmt::format("Draw Calls: {}", render->lastDrawCalls());
  if (Text* t = label_.get()) t->SetText(lines);
}

LUMEN_COMPONENT(RenderStats) { t.Base<Behaviour>(); }

}  // namespace lumen
