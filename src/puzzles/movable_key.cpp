/*
 * Slides a piece to its current target and then swaps the target, so successive moves go back and
 * forth. A move in progress blocks further calls until its tween completes.
 */
#include "puzzles/movable_key.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "puzzles/key.h"
#include "puzzles/key_based_wheel.h"
#include "puzzles/wall_button.h"
#include "puzzles/wheel_rotator.h"

namespace lumen {

void MovableKey::Awake() {
  if (!target) target = place2;
}

void MovableKey::Move() {
  if (isMoving_) return;
  // Without a separate key the component's own object slides.
  Transform* k = key ? key.get() : transform();
  Transform* to = target.get();
  if (!to) return;
  isMoving_ = true;
  PlayPinSound(this);
  Ref<MovableKey> self(this);
  Tweens::Move(k, to->position(), moveTime).OnComplete([self] {
    MovableKey* m = self.get();
    if (!m) return;
    m->isMoving_ = false;
    // The flag and the target change before the event is raised, so a listener that calls Move
    // again starts the return trip.
    m->target = m->target == m->place1 ? m->place2 : m->place1;
    m->KeyRemoved.Invoke();
  });
}

LUMEN_COMPONENT(MovableKey) {
  t.Base<Behaviour>();
  t.Field("KeyRemoved", &MovableKey::KeyRemoved);
  t.Field("key", &MovableKey::key);
  t.Field("place1", &MovableKey::place1);
  t.Field("place2", &MovableKey::place2);
  t.Field("target", &MovableKey::target);
  t.Field("moveTime", &MovableKey::moveTime);
  t.Method("Move", &MovableKey::Move);
}

}  // namespace lumen
