#pragma once
// The honeycomb: soaks up water into its cells and breaks when a stone hits it; its break
// effect; and the absorber that travels back and forth.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

class FillGauge;
class GameObject;
class SpriteRenderer;
class Transform;

class WaterAbsorber : public Behaviour, public ContactListener {
 public:
  std::vector<Ref<FillGauge>> fillImageList;
  int totalCapacity = 20;
  Ref<GameObject> destroyParticle;
  Ref<Transform> particlePosition;
  float dropsDetected = 0;
  bool isDestroyed = false;

  void OnCollisionEnter2D(const Collision2D& c) override { OnContact(c.gameObject); }
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnContact(GameObject* other);
};

/// Sprite pieces that fly apart and fade, then the effect removes itself.
class AbsorberParticle : public Behaviour {
 public:
  std::vector<Ref<SpriteRenderer>> parts;
  std::vector<Ref<Transform>> target;
  float speed = 0.75f;

  void Start() override;
};

/// Moves `target` to `end` and back forever (ping-pong, linear).
class MovingWaterAbsorber : public Behaviour {
 public:
  Ref<Transform> target, begin, end;
  float timeToMove = 1;

  void Start() override;
};

/// The ping-pong both moving pieces use.
void PingPong(Transform* moving, Transform* end, float timeToMove);

}  // namespace lumen
