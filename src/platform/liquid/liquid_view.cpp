#include "platform/liquid/liquid_view.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/liquid/liquid_system.h"
#include "platform/render/rect_codec.h"

namespace lumen {

LUMEN_COMPONENT(LiquidView) {
  t.Base<Behaviour>();
  t.Field("area", &LiquidView::area);
  t.Field("pixelsPerUnit", &LiquidView::pixelsPerUnit);
  t.Field("sortingLayer", &LiquidView::sortingLayer);
  t.Field("sortingOrder", &LiquidView::sortingOrder);
}

int LiquidView::drawLayer() const { return gameObject()->layer; }

void LiquidView::DrawWith(Painter& painter, const Camera& camera) const {
  // Several cameras may draw it in one frame; the liquid is rasterised once, for the first,
  // at its resolution over what it sees.
  if (drawnFrame_ != Time::frameCount()) {
    drawnFrame_ = Time::frameCount();
    const PixelFit fit = PixelFit::Of(camera, area);
    if (fit.empty()) {
      picture_.content = PixelRect{};
    } else {
      renderer_.Draw(LiquidSystem::For(gameObject()->scene()), fit.world, fit.pixelsPerUnit, picture_);
    }
  }
  drawer_.Draw(painter, camera, picture_, Color::white());
}

}  // namespace lumen
