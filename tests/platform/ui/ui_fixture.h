#pragma once
// A headless engine with the renderer and the canvases, and helpers to build widgets in code.
#include <filesystem>

#include "platform/assets/sprites.h"
#include "platform/core/data_paths.h"
#include "platform/core/engine_fixture.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace lumen::testing {

class UiTest : public EngineTest {
 public:
  explicit UiTest(int w = 400, int h = 200) {
    Screen::Reset();
    render = static_cast<RenderSystem*>(engine.AddSystem(std::make_unique<RenderSystem>(w, h)));
    engine.AddSystem(std::make_unique<UiSystem>(render));
  }
  ~UiTest() override { Sprites::Clear(); }
  DataPaths::Scope paths{DataPaths::Get().WithArt(std::filesystem::path(LUMEN_CONTENT_DIR) / "art")};

  /// An object with a rectangle transform under `parent` (a root when null).
  static RectTransform* Widget(const char* name, Transform* parent, Vector2 size = {100, 100}) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->ReplaceTransform<RectTransform>();
    rt->sizeDelta = size;
    return rt;
  }
  static Canvas* MakeCanvas(const char* name, int sortingOrder = 0) {
    RectTransform* rt = Widget(name, nullptr);
    auto* c = rt->gameObject()->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }
  RenderSystem* render;
};

}  // namespace lumen::testing
