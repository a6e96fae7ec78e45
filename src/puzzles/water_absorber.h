#pragma once
// The honeycomb: soaks up water into its cells and breaks when a stone hits it.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

class FillGauge;
class GameObject;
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

}  // namespace lumen
