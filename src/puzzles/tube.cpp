/*
 * Takes bodies tagged Water or Stone out of play by deactivating them; a coroutine started for
 * each entry later puts the same object back, so nothing is copied.
 */
#include "puzzles/tube.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace lumen {

void Tube::OnTriggerEnter2D(Collider2D* other) {
  GameObject* go = other ? other->gameObject() : nullptr;
  if (!go || !(go->CompareTag("Water") || go->CompareTag("Stone"))) return;
  StartCoroutine(TunnelDelay(other));
}

Routine Tube::TunnelDelay(Collider2D* collider) {
  // The body may be destroyed during the wait, so it is held by Ref, and the raw collider pointer
  // is not used after the suspension.
  Ref<GameObject> body(collider->gameObject());
  body->SetActive(false);
  co_await WaitForSeconds(time);
  GameObject* go = body.get();
  if (!go) co_return;  // gone meanwhile (its level was left)
  // One random value shifts all three axes: 0.1 turns an exit at (2, 3, 0) into (2.1, 3.1, 0.1).
  const float r = Random::Range(-0.2f, 0.2f);
  const Vector3 exit = targetPlace ? targetPlace->position() : transform()->position();
  const Vector3 at{exit.x + r, exit.y + r, exit.z + r};
  go->transform()->SetPosition(at);
  go->SetActive(true);
  if (auto* rb = go->GetComponent<Rigidbody2D>()) rb->MovePosition(at.xy());
}

LUMEN_COMPONENT(Tube) {
  t.Base<Behaviour>();
  t.Field("basePlace", &Tube::basePlace);
  t.Field("targetPlace", &Tube::targetPlace);
  t.Field("time", &Tube::time);
}

}  // namespace lumen
