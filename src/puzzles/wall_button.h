#pragma once
// The wall button: a trigger area that lowers its wall when anything enters it.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

class SpriteRenderer;

/// A trigger area that lowers its wall when anything enters it.
class WallButton : public Behaviour, public ContactListener {
 public:
  Ref<SpriteRenderer> wallSprite;
  float speed = 1;

  /// The wall sprite's current drawn size.
  Vector2 size() const;
  /// Sets the wall's height, keeping its width and its foot where it stands.
  void Animate(float height);

  void Awake() override;
  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  float fullHeight_ = 0;
  Vector3 footLocal_;  // local position of the wall at full height
};

}  // namespace lumen
