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
  // Several cameras may draw it in one frame; the liquid is rasterised once.
  if (drawnFrame_ != Time::frameCount()) {
    renderer_.Draw(LiquidSystem::For(gameObject()->scene()), area, pixelsPerUnit, picture_);
    ++picture_.version;
    drawnFrame_ = Time::frameCount();
  }
  drawer_.Draw(painter, camera, picture_, Color::white());
}

}  // namespace lumen
