#pragma once
// Channels that run a Vector3 value through a path of offsets around its start and back to it:
// shakes (random directions, built from the game's Random so a seeded run repeats) and punches
// (a kick that swings back and forth and settles).
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/tween_channel.h"

namespace lumen {

/// Walks the offsets evenly over the tween's progress; the first and last offsets are zero,
/// so the value ends where it started. Snapping rounds each written value to whole units.
class PathChannel : public TweenChannel {
 public:
  PathChannel(std::function<Vector3()> getter, std::function<void(Vector3)> setter, bool snapping)
      : getter_(std::move(getter)), setter_(std::move(setter)), snapping_(snapping) {}

  void Begin(bool relative) override;
  void Apply(float t) override;
  float Distance() const override { return -1; }  // a path has no single end to measure to

  const std::vector<Vector3>& offsets() const { return offsets_; }

 protected:
  /// Fills the offsets between the two zero ends; called once, when the tween starts.
  virtual void BuildPath(std::vector<Vector3>& inner) = 0;

 private:
  std::function<Vector3()> getter_;
  std::function<void(Vector3)> setter_;
  bool snapping_;
  Vector3 origin_{};
  std::vector<Vector3> offsets_;
};

/// `vibrato` displacements a second, each turned from the opposite of the last by up to
/// `randomness` degrees (0..180), in the x-y plane (plus a random z share when strength.z is
/// set); with `fadeOut` their size falls linearly towards zero.
class ShakeChannel final : public PathChannel {
 public:
  ShakeChannel(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
               Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut)
      : PathChannel(std::move(getter), std::move(setter), snapping),
        duration_(duration), strength_(strength), vibrato_(vibrato), randomness_(randomness), fadeOut_(fadeOut) {}

 protected:
  void BuildPath(std::vector<Vector3>& inner) override;

 private:
  float duration_;
  Vector3 strength_;
  int vibrato_;
  float randomness_;
  bool fadeOut_;
};

/// Out by `punch`, back past the start by `elasticity` of that, and so on `vibrato` times a
/// second, each swing smaller than the last.
class PunchChannel final : public PathChannel {
 public:
  PunchChannel(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
               Vector3 punch, int vibrato, float elasticity)
      : PathChannel(std::move(getter), std::move(setter), false),
        duration_(duration), punch_(punch), vibrato_(vibrato), elasticity_(elasticity) {}

 protected:
  void BuildPath(std::vector<Vector3>& inner) override;

 private:
  float duration_;
  Vector3 punch_;
  int vibrato_;
  float elasticity_;
};

}  // namespace lumen
