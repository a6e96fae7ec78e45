/*
 * Keeps the list of enabled cameras and converts points between world, screen and viewport.
 * OnEnable and OnDisable maintain the list, allCameras filters and sorts it, and main picks from
 * that result. The conversions start from pixelRect, with pixelsPerUnit as the scale for world
 * units; both are worked out on each call, so nothing needs refreshing when a field or the screen
 * size changes.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/render/rect_codec.h"
#include "platform/render/screen.h"

namespace lumen {

LUMEN_COMPONENT(Camera) {
  t.Base<Behaviour>();
  t.Field("orthographicSize", &Camera::orthographicSize);
  t.Field("depth", &Camera::depth);
  t.Field("cullingMask", &Camera::cullingMask);
  t.Field("backgroundColor", &Camera::backgroundColor);
  t.Field("clearBackground", &Camera::clearBackground);
  t.Field("rect", &Camera::rect);
}

namespace {
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> v;
  return v;
}
uint64_t gOrder = 0;
}  // namespace

void Camera::OnEnable() {
  // Each enable takes a new number, so a camera switched off and on again goes after the others of
  // its depth.
  order_ = ++gOrder;
  EnabledCameras().push_back(this);
}
void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : EnabledCameras())
    if (c->alive() && c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->order_ < b->order_;
  });
  return out;
}

Camera* Camera::main() {
  auto all = allCameras();
  // The list is in drawing order: of several tagged cameras the one with the lowest depth wins.
  for (Camera* c : all)
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return all.empty() ? nullptr : all.front();
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return Rect{rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::pixelsPerUnit() const {
  // The lower limit keeps the division finite for a zero or negative size. Size 5 on a rectangle
  // 1080 pixels high gives 1080 / 10 = 108.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return pixelRect().height / (2 * size);
}

Rect Camera::worldRect() const {
  Rect px = pixelRect();
  // Two opposite corners are enough because the view is never rotated.
  Vector3 a = ScreenToWorldPoint({px.x, px.y, 0});
  Vector3 b = ScreenToWorldPoint({px.xMax(), px.yMax(), 0});
  return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Rect px = pixelRect();
  Vector3 cam = transform()->position();
  float ppu = pixelsPerUnit();
  return {px.x + px.width / 2 + (world.x - cam.x) * ppu, px.y + px.height / 2 + (world.y - cam.y) * ppu,
          world.z - cam.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Rect px = pixelRect();
  Vector3 cam = transform()->position();
  float ppu = pixelsPerUnit();
  // Exact inverse of WorldToScreenPoint, z included; a change to one needs the same change in the
  // other.
  return {cam.x + (screen.x - px.x - px.width / 2) / ppu, cam.y + (screen.y - px.y - px.height / 2) / ppu,
          cam.z + screen.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  Rect px = pixelRect();
  return {px.width > 0 ? (screen.x - px.x) / px.width : 0, px.height > 0 ? (screen.y - px.y) / px.height : 0,
          screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect px = pixelRect();
  return {px.x + v.x * px.width, px.y + v.y * px.height, v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const { return ScreenToWorldPoint(ViewportToScreenPoint(v)); }

}  // namespace lumen
