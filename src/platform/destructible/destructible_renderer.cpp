#include "platform/destructible/destructible_renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/destructible/destructible_sprite.h"
#include "platform/input/event_system.h"
#include "platform/input/pointer_input.h"
#include "platform/render/camera.h"

namespace lumen {

LUMEN_COMPONENT(DestructibleRenderer) {
  t.Base<Behaviour>();
  t.Field("color", &DestructibleRenderer::color);
  t.Field("sortingLayer", &DestructibleRenderer::sortingLayer);
  t.Field("sortingOrder", &DestructibleRenderer::sortingOrder);
}

LUMEN_COMPONENT(DigBrush) {
  t.Base<Behaviour>();
  t.Field("width", &DigBrush::width);
  t.Field("layerMask", &DigBrush::layerMask);
  t.Field("dig", &DigBrush::dig);
}

DestructibleSprite* DestructibleRenderer::sprite() const { return GetComponent<DestructibleSprite>(); }

int DestructibleRenderer::drawLayer() const { return gameObject()->layer; }

bool DestructibleRenderer::drawable() const { return isActiveAndEnabled() && sprite(); }

Rect DestructibleRenderer::drawBounds() const {
  DestructibleSprite* s = sprite();
  return s ? s->picture().world : Rect{};
}

void DestructibleRenderer::DrawWith(Painter& painter, const Camera& camera) const {
  if (DestructibleSprite* s = sprite()) drawer_.Draw(painter, camera, s->picture(), color);
}

void DigBrush::Update() {
  Camera* camera = Camera::main();
  bool held = PointerInput::GetMouseButton(0);
  EventSystem* events = EventSystem::current();
  bool overWidget = events && events->IsPointerOverGameObject();
  if (!camera || !held || (!stroking_ && overWidget)) {
    stroking_ = false;
    return;
  }
  Vector2 at = camera->ScreenToWorldPoint(PointerInput::mousePosition()).xy();
  Vector2 from = stroking_ ? last_ : at;
  DestructibleSprite::SliceAll(from, at, width, dig ? DestructiblePaint::Cut : DestructiblePaint::Heal, Color::white(),
                               layerMask);
  last_ = at;
  stroking_ = true;
}

}  // namespace lumen
