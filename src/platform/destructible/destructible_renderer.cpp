/*
 * Draws a destructible sprite's picture at the screen's own resolution and lets a held pointer cut
 * or heal such sprites. DrawWith keeps a resampled copy in screenPicture_ and calls Resample only
 * when the mask's version or the fitted area differs from the last one. DigBrush::Update works on
 * its own, joining the pointer's last two positions into a stroke for SliceAll.
 */
#include "platform/destructible/destructible_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/destructible/destructible_sprite.h"
#include "platform/interaction/event_system.h"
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
  DestructibleSprite* s = sprite();
  if (!s) return;
  // The mask is resampled to the screen's pixels over the part the camera sees, and only
  // again when the mask, the camera's view or its resolution changes; the copy on screen is
  // then a plain one, not a scaled one every frame.
  const PixelImage& mask = s->picture();
  const PixelFit fit = PixelFit::Of(camera, mask.world);
  if (fit.empty() || mask.width <= 0 || mask.height <= 0) return;
  // The areas are compared exactly, so the smallest change of fit resamples. The colour is left
  // out, as it is handed to Draw each time.
  const bool same = mask.version == maskVersion_ && fit.width == screenPicture_.width &&
                    fit.height == screenPicture_.height && fit.world.x == screenPicture_.world.x &&
                    fit.world.y == screenPicture_.world.y && fit.world.width == screenPicture_.world.width &&
                    fit.world.height == screenPicture_.world.height;
  if (!same) {
    Resample(mask, fit, screenPicture_);
    maskVersion_ = mask.version;
  }
  drawer_.Draw(painter, camera, screenPicture_, color);
}

void DestructibleRenderer::Resample(const PixelImage& from, const PixelFit& fit, PixelImage& to) const {
  if (to.width != fit.width || to.height != fit.height) to.Resize(fit.width, fit.height);
  to.world = fit.world;
  ++to.version;
  // Nearest mask pixel under each screen pixel's centre.
  columns_.resize(static_cast<size_t>(fit.width));
  const float sx = from.width / from.world.width, sy = from.height / from.world.height;
  for (int x = 0; x < fit.width; ++x) {
    // A mask 100 pixels wide over 10 units has sx 10; fitted to 200 screen pixels over the same
    // area, x = 3 lies 0.175 units in, which is mask column 1.
    const float wx = fit.world.x + (x + 0.5f) * fit.world.width / fit.width;
    // Uses floor and not a plain cast, so a point just left of the mask gives -1 and not column 0.
    columns_[x] = static_cast<int>(std::floor((wx - from.world.x) * sx));
  }
  for (int y = 0; y < fit.height; ++y) {
    // Rows run from the top down while world y runs up, hence both distances are taken from yMax.
    const float wy = fit.world.yMax() - (y + 0.5f) * fit.world.height / fit.height;
    const int my = static_cast<int>(std::floor((from.world.yMax() - wy) * sy));
    uint32_t* out = reinterpret_cast<uint32_t*>(to.At(0, y));
    if (my < 0 || my >= from.height) {
      std::fill(out, out + fit.width, 0u);
      continue;
    }
    const uint32_t* row = reinterpret_cast<const uint32_t*>(from.At(0, my));
    for (int x = 0; x < fit.width; ++x) {
      const int mx = columns_[x];
      out[x] = mx >= 0 && mx < from.width ? row[mx] : 0u;
    }
  }
}

void DigBrush::Update() {
  Camera* camera = Camera::main();
  bool held = PointerInput::GetMouseButton(0);
  EventSystem* events = Instance<EventSystem>::TryGet();
  bool overWidget = events && events->IsPointerOverGameObject();
  // Widgets only block the start of a stroke; one begun elsewhere carries on across them. Losing
  // the button or the camera ends it.
  if (!camera || !held || (!stroking_ && overWidget)) {
    stroking_ = false;
    return;
  }
  Vector2 at = camera->ScreenToWorldPoint(PointerInput::mousePosition()).xy();
  // The first frame gives a segment of no length at the pointer; later ones start where the last
  // ended, so a fast drag leaves no gaps.
  Vector2 from = stroking_ ? last_ : at;
  DestructibleSprite::SliceAll(from, at, width, dig ? DestructiblePaint::Cut : DestructiblePaint::Heal, Color::white(),
                               layerMask);
  last_ = at;
  stroking_ = true;
}

}  // namespace lumen
