/*
 * On the first contact, stamps one shape into the destructible sprites at the bomb's position and
 * destroys the bomb. MakeHole can also be called by its registered name; it neither checks nor
 * sets `used_` and leaves the bomb in place.
 */
#include "puzzles/bomb.h"

#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "puzzles/stamp_shape.h"

namespace lumen {

void Bomb::OnCollisionEnter2D(const Collision2D& c) {
  // Several contacts can begin in the step that sets it off; it blows once.
  if (used_) return;
  used_ = true;
  Log::Info("{}", c.gameObject ? c.gameObject->name : std::string());
  MakeHole();
  Destroy(gameObject());
}

void Bomb::MakeHole() {
  std::optional<PixelImage> shape;
  // An empty Shape leaves `shape` unset, so StampAll gets a null pointer, which means the disc.
  if (!Shape.empty()) shape = LoadStampShape(Shape, *this, "Bomb.Shape");
  const Vector3 at = transform()->position();
  DestructibleSprite::StampAll(shape ? &*shape : nullptr, Paint, Color, at.xy(), Size, Angle, Layers);
}

LUMEN_COMPONENT(Bomb) {
  t.Base<Behaviour>();
  t.Field("Paint", &Bomb::Paint);
  t.Field("Color", &Bomb::Color);
  t.Field("Layers", &Bomb::Layers);
  t.Field("Size", &Bomb::Size);
  t.Field("Angle", &Bomb::Angle);
  t.Field("Shape", &Bomb::Shape);
  t.Field("multiplier", &Bomb::multiplier);
  t.Field("gap", &Bomb::gap);
  t.Method("MakeHole", &Bomb::MakeHole);
}

}  // namespace lumen
