#include "puzzles/movable_tube.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/physics/collider2d.h"
#include "puzzles/moving_water_absorber.h"

namespace lumen {

namespace {
// Contacts reach only the object whose collider was touched: a moving part with its own trigger
// areas hands what enters them to its tube, so the mouth catches wherever it has moved to.
class TubeMouth : public Behaviour, public ContactListener {
 public:
  Ref<MovableTube> tube;
  void OnTriggerEnter2D(Collider2D* other) override {
    if (MovableTube* t = tube.get()) t->OnTriggerEnter2D(other);
  }
};
}  // namespace

void MovableTube::Start() {
  if (Transform* moving = target.get()) {
    GameObject* part = moving->gameObject();
    if (part != gameObject() && part->GetComponent<Collider2D>()) part->AddComponent<TubeMouth>()->tube = this;
  }
  PingPong(target.get(), end.get(), timeToMove);
}

LUMEN_COMPONENT(MovableTube) {
  t.Base<Tube>();
  t.Field("target", &MovableTube::target);
  t.Field("begin", &MovableTube::begin);
  t.Field("end", &MovableTube::end);
  t.Field("timeToMove", &MovableTube::timeToMove);
}

}  // namespace lumen
