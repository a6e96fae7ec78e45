#include "platform/ui/ui_system.h"

#include "platform/render/painter.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_tree.h"

namespace lumen {

UiSystem::UiSystem(RenderSystem* render) : render_(render) {
  if (!render_) return;
  render_->AddOverlayPass([](Painter& painter) {
    Canvas::ForceUpdateCanvases();
    std::optional<Rect> clip;
    UiTree::ForEach([&](const UiVisit& v) {
      if (v.clip != clip) {
        clip = v.clip;
        painter.SetClip(clip ? &*clip : nullptr);
      }
      v.graphic->Draw(painter, v.alpha);
    });
    if (clip) painter.SetClip(nullptr);
  });
}

// The pass holds no state of this system, so it needs no removal; the engine may destroy the
// render system first.
UiSystem::~UiSystem() = default;

// Without a renderer the layout still has to follow the screen, for hit tests and the driver.
void UiSystem::OnRender() {
  if (!render_) Canvas::ForceUpdateCanvases();
}

}  // namespace lumen
