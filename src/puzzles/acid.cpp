/*
 * Removes acid and water in pairs, either on a physics contact of this object or through
 * DeleteOnCollide, and destroys the container's children when disabled.
 */
#include "puzzles/acid.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/liquid/liquid_particle.h"

namespace lumen {

void Acid::Awake() { particleContainer = transform(); }

void Acid::OnDisable() {
  Transform* container = particleContainer.get();
  if (!container) return;
  // Collected first, so the index loop does not depend on when Destroy changes the child list.
  std::vector<GameObject*> children;
  for (int i = 0; i < container->childCount(); ++i) children.push_back(container->GetChild(i)->gameObject());
  for (GameObject* child : children) Destroy(child);
}

void Acid::OnCollisionEnter2D(const Collision2D& c) {
  // The tag alone decides here, and this component's own object goes; DeleteOnCollide also asks
  // for a LiquidParticle.
  if (c.gameObject && c.gameObject->CompareTag("Water")) Delete(gameObject(), c.gameObject);
}

void Acid::Delete(GameObject* drop, GameObject* another) {
  if (drop) Destroy(drop);
  if (another) Destroy(another);
}

void Acid::DeleteOnCollide(GameObject* drop, GameObject* other) {
  if (!other || !other->GetComponent<LiquidParticle>() || !other->CompareTag("Water")) return;
  Delete(drop, other);
}

LUMEN_COMPONENT(Acid) {
  t.Base<Behaviour>();
  t.Field("particleContainer", &Acid::particleContainer);
  t.Method("DeleteOnCollide", &Acid::DeleteOnCollide);
  t.Method("Delete", &Acid::Delete);
}

}  // namespace lumen
