#pragma once
// Lays the canvases out and draws them as the render system's overlay pass.
#include "platform/core/engine_system.h"

namespace lumen {

class RenderSystem;

class UiSystem : public EngineSystem {
 public:
  /// Draws through `render` (which must outlive this system or be null for layout only).
  explicit UiSystem(RenderSystem* render);
  ~UiSystem() override;
  void OnRender() override;

 private:
  RenderSystem* render_;
};

}  // namespace lumen
