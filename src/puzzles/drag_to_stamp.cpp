/*
 * Digs while the pointer button is held, once there is a camera and the map has been viewed. Each
 * frame Update turns the screen point into a world point, and MakeHole cuts from lastPosition to
 * it or stamps one sprite, depending on Hit. lastPosition joins one frame's cut to the next, so it
 * moves on only after MakeHole has used it.
 */
#include "puzzles/drag_to_stamp.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/interaction/event_system.h"
#include "platform/input/pointer_input.h"
#include "platform/render/camera.h"
#include "puzzles/dig_particle_spawner.h"
#include "puzzles/sand_scroller.h"
#include "puzzles/stamp_shape.h"

namespace lumen {

const PixelImage* DragToStamp::ShapeImage() {
  if (Shape.empty()) return nullptr;
  if (shapeLoaded_ != Shape) {
    // The name is stored before the load, whatever the result, so a failed shape is not tried
    // again every frame; a different Shape is.
    shapeLoaded_ = Shape;
    shape_.reset();
    // A shape that cannot be read is reported once; the tool digs with the round brush.
    if (auto img = LoadStampShape(Shape, *this, "DragToStamp.Shape")) shape_ = std::make_shared<PixelImage>(std::move(*img));
  }
  return shape_.get();
}

void DragToStamp::Update() {
  if (!camera_) camera_ = Camera::main();
  Camera* cam = camera_.get();
  SandScroller* scroller = SandScroller::instance;
  if (!cam || !scroller || !scroller->isMapViewed) return;
  if (!PointerInput::GetMouseButton(Requires)) {
    lastPosition = {};
    isDown = false;
    return;
  }
  // A selected object blocks digging unless it is named "Collider". lastPosition is kept here, so
  // if the button stays held the next cut starts from the last point dug.
  if (EventSystem* events = Instance<EventSystem>::TryGet())
    if (GameObject* selected = events->currentSelectedGameObject(); selected && selected->name != "Collider") return;
  const Vector2 screen = PointerInput::mousePosition();
  Vector3 point = cam->ScreenToWorldPoint({screen.x, screen.y, Intercept});
  position = point;
  // Zero marks a new press, whose first cut runs from the point to itself. Pressing at (2, 1) and
  // dragging to (3, 1) cuts (2, 1) to (2, 1), then (2, 1) to (3, 1).
  if (lastPosition == Vector3{}) lastPosition = point;
  MakeHole(point);
  lastPosition = point;
}

void DragToStamp::MakeHole(Vector3 point) {
  const PixelImage* shape = ShapeImage();
  if (Hit == HitType::All) {
    if (DestructibleSprite::SliceAll(point.xy(), lastPosition.xy(), Size.x, Paint, Color, Layers, shape)) {
      // Stays true through later misses of the same press; Update clears it on release.
      isDown = true;
      if (DigParticleSpawner::instance) DigParticleSpawner::instance->SpawnParticle(point.x, point.y);
    }
    return;
  }
  // This mode uses only the current point: it draws no path, spawns no dust and leaves isDown
  // alone.
  if (DestructibleSprite* sprite = DestructibleSprite::FirstUnderPoint(point.xy(), Layers, 127))
    sprite->Paint(shape, Paint, Color, point.xy(), Size, Angle);
}

LUMEN_COMPONENT(DragToStamp) {
  t.Base<Behaviour>();
  t.Field("Requires", &DragToStamp::Requires);
  t.Field("Intercept", &DragToStamp::Intercept);
  t.Field("Layers", &DragToStamp::Layers);
  t.Field("Paint", &DragToStamp::Paint);
  t.Field("Shape", &DragToStamp::Shape);
  t.Field("Color", &DragToStamp::Color);
  t.Field("Size", &DragToStamp::Size);
  t.Field("Angle", &DragToStamp::Angle);
  t.Field("Hit", &DragToStamp::Hit);
  t.Field("lastPosition", &DragToStamp::lastPosition);
  t.Field("position", &DragToStamp::position);
  t.Field("isDown", &DragToStamp::isDown);
  t.Field("speed", &DragToStamp::speed);
  t.Field("minSpacing", &DragToStamp::minSpacing);
}

}  // namespace lumen
