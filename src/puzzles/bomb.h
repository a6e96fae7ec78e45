#pragma once
// One-use objects that change the terrain or the liquid on their first contact: the bomb blows
// a hole into the sand, the balloon bursts into the liquid object it carries.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/destructible/destructible_sprite.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

struct PixelImage;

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

class Baloon : public Behaviour, public ContactListener {
 public:
  /// What the balloon releases.
  Ref<GameObject> water;
  /// Optional: moved under the released copy.
  Ref<Transform> parent;

  void OnCollisionEnter2D(const Collision2D& c) override;

 private:
  bool used_ = false;
};

}  // namespace lumen
