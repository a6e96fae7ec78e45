#include "platform/tween/path_channel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"

namespace lumen {

namespace {
// How many displacements `perSecond` gives over `duration`: at least one.
int Count(int perSecond, float duration) {
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(std::max(0, perSecond)) * duration)));
}
}  // namespace

void PathChannel::Begin(bool /*relative*/) {
  origin_ = getter_();
  offsets_.clear();
  offsets_.push_back(Vector3::zero());
  BuildPath(offsets_);
  offsets_.push_back(Vector3::zero());
}

void PathChannel::Apply(float t) {
  // Overshooting eases would run off the path's ends; the path itself is the motion.
  t = Mathf::Clamp01(t);
  const size_t segments = offsets_.size() - 1;
  const float x = t * static_cast<float>(segments);
  const size_t k = std::min(static_cast<size_t>(x), segments - 1);
  Vector3 v = origin_ + LerpUnclamped(offsets_[k], offsets_[k + 1], x - static_cast<float>(k));
  if (snapping_) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
  setter_(v);
}

void ShakeChannel::BuildPath(std::vector<Vector3>& inner) {
  const int n = Count(vibrato_, duration_);
  const float spread = Mathf::Clamp(randomness_, 0, 180);
  float angle = Random::Range(0.0f, 360.0f);
  for (int k = 0; k < n; ++k) {
    if (k > 0) angle += 180 + Random::Range(-spread, spread);
    const float size = fadeOut_ ? static_cast<float>(n - k) / static_cast<float>(n) : 1.0f;
    const float r = angle * Mathf::Deg2Rad;
    Vector3 offset{std::cos(r) * strength_.x * size, std::sin(r) * strength_.y * size, 0};
    // A z share only when asked for, so 2D shakes draw the same numbers whatever z holds.
    if (strength_.z != 0) offset.z = Random::Range(-1.0f, 1.0f) * strength_.z * size;
    inner.push_back(offset);
  }
}

void PunchChannel::BuildPath(std::vector<Vector3>& inner) {
  const int n = Count(vibrato_, duration_);
  for (int k = 0; k < n; ++k) {
    const float size = static_cast<float>(n - k) / static_cast<float>(n);
    const float side = k % 2 == 0 ? 1.0f : -elasticity_;
    inner.push_back(punch_ * (size * side));
  }
}

}  // namespace lumen
