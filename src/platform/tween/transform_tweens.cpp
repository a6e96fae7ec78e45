/*
 * Creates tweens that read and write a Transform through small closures. Moves, scales and
 * rotations go through Bind, which checks the transform and passes it to To as the target;
 * single-axis moves share MoveAxis on top of that. Shakes and punches build a path channel
 * instead, so they do the null check, the target and the ease themselves.
 */
#include "platform/tween/transform_tweens.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/path_channel.h"
#include "platform/tween/tweens.h"

namespace lumen::Tweens {

namespace {
// True means the caller must stop and return an empty handle; `what` only names the tween in the
// log.
bool Missing(const Transform* t, const char* what) {
  if (t) return false;
  Log::Error("{} tween not created: the transform is null", what);
  return true;
}

// The getters and setters hold a raw pointer: the tween reaches them only while its target,
// the same transform, is alive.
template <class T, class Get, class Set>
Tween Bind(Transform* t, const char* what, Get get, Set set, T end, float duration) {
  if (Missing(t, what)) return {};
  return To<T>(t, std::move(get), std::move(set), end, duration);
}

// Returns a reference into `v`, so assigning to it changes that vector. An axis other than 0 or 1
// means z.
float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// One axis of the world or local position; the other two are read afresh at every write, so
// tweens of different axes of one transform combine.
Tween MoveAxis(Transform* t, bool local, int axis, float end, float duration) {
  // Shared by getter and setter, so that both work in the same space.
  auto read = [t, local] { return local ? t->localPosition() : t->position(); };
  return Bind<float>(
      t, "move",
      [read, axis] {
        Vector3 p = read();
        // The lambda returns a plain float, so the value is copied out before `p` goes away.
        return Axis(p, axis);
      },
      [t, read, local, axis](float v) {
        // With the position at (2, 7, 0), writing 3 on axis 0 stores (3, 7, 0), which keeps a y
        // that another tween has just moved.
        Vector3 p = read();
        Axis(p, axis) = v;
        if (local) t->SetLocalPosition(p);
        else t->SetPosition(p);
      },
      end, duration);
}
}  // namespace

Tween Move(Transform* t, Vector3 end, float duration) {
  return Bind<Vector3>(t, "move", [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end,
                       duration);
}

Tween MoveX(Transform* t, float end, float duration) { return MoveAxis(t, false, 0, end, duration); }
Tween MoveY(Transform* t, float end, float duration) { return MoveAxis(t, false, 1, end, duration); }
Tween MoveZ(Transform* t, float end, float duration) { return MoveAxis(t, false, 2, end, duration); }

Tween LocalMove(Transform* t, Vector3 end, float duration) {
  return Bind<Vector3>(
      t, "move", [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration);
}

Tween LocalMoveX(Transform* t, float end, float duration) { return MoveAxis(t, true, 0, end, duration); }
Tween LocalMoveY(Transform* t, float end, float duration) { return MoveAxis(t, true, 1, end, duration); }

Tween Scale(Transform* t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }

Tween Scale(Transform* t, Vector3 end, float duration) {
  return Bind<Vector3>(
      t, "scale", [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
}

Tween Rotate(Transform* t, Vector3 end, float duration) {
  // From a start read as 350, an end of 10 turns back through 340 degrees instead of 20 forward.
  return Bind<Vector3>(
      t, "rotate", [t] { return t->eulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); }, end, duration);
}

Tween LocalRotate(Transform* t, Vector3 end, float duration) {
  return Bind<Vector3>(
      t, "rotate", [t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, end,
      duration);
}

Tween ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  // A zero z keeps the shake in the plane and draws no random numbers for z.
  return ShakePosition(t, duration, Vector3{strength, strength, 0}, vibrato, randomness, snapping, fadeOut);
}

Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  if (Missing(t, "shake")) return {};
  // The duration goes to the channel, which derives the number of displacements from it, and again
  // to Custom as the playing time. With a vibrato of 10 over 0.5 s there are 5 displacements, so 6
  // segments including the way back.
  auto channel = std::make_unique<ShakeChannel>([t] { return t->localPosition(); },
                                                [t](Vector3 v) { t->SetLocalPosition(v); }, duration, strength,
                                                vibrato, randomness, snapping, fadeOut);
  // Linear gives the path's segments equal time; a later SetEase on the returned handle replaces
  // it.
  return Custom(std::move(channel), duration).SetTarget(t).SetEase(Ease::Linear);
}

Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (Missing(t, "punch")) return {};
  // A punch of 0.3 with vibrato 10, elasticity 1 and 0.3 s gives offsets of +0.3, -0.2 and +0.1
  // before the return to zero.
  auto channel = std::make_unique<PunchChannel>([t] { return t->localScale(); },
                                                [t](Vector3 v) { t->SetLocalScale(v); }, duration, punch, vibrato,
                                                elasticity);
  return Custom(std::move(channel), duration).SetTarget(t).SetEase(Ease::Linear);
}

}  // namespace lumen::Tweens
