#pragma once
// Tween shortcuts on Transform. Each sets the transform as its target, so destroying its object
// stops the tween silently. Positions are world units, angles degrees, durations seconds.
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace lumen {

class Transform;

namespace Tweens {

/// World position.
Tween Move(Transform* transform, Vector3 end, float duration);
Tween MoveX(Transform* transform, float end, float duration);
Tween MoveY(Transform* transform, float end, float duration);
Tween MoveZ(Transform* transform, float end, float duration);
/// Position in the parent's space.
Tween LocalMove(Transform* transform, Vector3 end, float duration);
Tween LocalMoveX(Transform* transform, float end, float duration);
Tween LocalMoveY(Transform* transform, float end, float duration);
/// Local scale; the float form sets all three axes.
Tween Scale(Transform* transform, float end, float duration);
Tween Scale(Transform* transform, Vector3 end, float duration);
/// Euler angles, interpolated as numbers (a turn of 360 goes all the way round).
Tween Rotate(Transform* transform, Vector3 end, float duration);
Tween LocalRotate(Transform* transform, Vector3 end, float duration);

/// Shakes the local position, `vibrato` shakes a second, each direction turned up to
/// `randomness` degrees from the opposite of the last, and returns to the start. A float
/// strength shakes x and y. Directions come from the game's Random (seeded runs repeat).
/// Plays linearly unless an ease is set.
Tween ShakePosition(Transform* transform, float duration, float strength, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
/// Kicks the local scale by `punch` and lets it swing back to where it was.
Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

}  // namespace Tweens
}  // namespace lumen
