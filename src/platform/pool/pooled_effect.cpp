/*
 * Counts time while the copy is active and ends it once duration is reached, through the pool on
 * its parent if there is one. OnEnable zeroes the count, so a reused copy starts afresh.
 */
#include "platform/pool/pooled_effect.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/pool/object_pool.h"

namespace lumen {

LUMEN_COMPONENT(PooledEffect) {
  t.Base<Behaviour>();
  t.Field("duration", &PooledEffect::duration);
  t.Field("useUnscaledTime", &PooledEffect::useUnscaledTime);
  t.Method("Finish", &PooledEffect::Finish);
}

void PooledEffect::Update() {
  elapsed_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (duration > 0 && elapsed_ >= duration) Finish();
}

void PooledEffect::Finish() {
  // Outside a pool (a copy made by hand) the effect simply ends.
  GameObject* go = gameObject();
  // Pools::Return ignores an object whose parent has no pool, which would leave the effect active.
  if (go->parent() && go->parent()->GetComponent<ObjectPool>())
    Pools::Return(go);
  else
    go->SetActive(false);
}

}  // namespace lumen
