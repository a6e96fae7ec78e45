#pragma once
// The bomb: on its first contact it blows a hole into the sand.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/destructible/destructible_sprite.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

class Bomb : public Behaviour, public ContactListener {
 public:
  DestructiblePaint Paint = DestructiblePaint::Cut;
  lumen::Color Color = lumen::Color::white();
  int Layers = Physics2D::kAllLayers;
  Vector2 Size{1, 1};
  float Angle = 0;
  /// Outline of the hole (mask picture under the content folder); empty: a disc.
  std::string Shape;
  float multiplier = 0, gap = 0;

  void MakeHole();

  void OnCollisionEnter2D(const Collision2D& c) override;

 private:
  bool used_ = false;
};

}  // namespace lumen
