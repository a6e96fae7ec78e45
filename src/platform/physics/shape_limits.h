#pragma once
// What a collider's values may be before they reach Box2D, which asserts (and so ends the
// program) on shapes of no size, non-finite numbers and coordinates far outside the world. The
// scene loader refuses files that break these limits; a collider whose values break them later
// (changed from code) builds no shapes and logs why.
#include <sstream>
#include <string>

namespace lumen::ShapeLimits {

/// Largest coordinate, offset or extent, in world units.
inline constexpr float kMaxCoordinate = 1e5f;
/// Smallest side, radius or edge of a shape in world units once scaled: Box2D welds points
/// closer than half its linear slop (0.0025 m) and asserts on what is left.
inline constexpr float kMinExtent = 1e-3f;

inline std::string Show(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

/// "" when `v` is finite and |v| ≤ kMaxCoordinate, otherwise "FIELD: ... is out of range".
inline std::string Coordinate(const std::string& field, float v) {
  if (v == v && v <= kMaxCoordinate && v >= -kMaxCoordinate) return {};
  return field + ": " + Show(v) + " is out of range (-1e5 to 1e5)";
}

/// "" when `v` is finite and 0 ≤ v ≤ `max`.
inline std::string NonNegative(const std::string& field, float v, float max = kMaxCoordinate) {
  if (v == v && v >= 0 && v <= max) return {};
  return field + ": " + Show(v) + " is out of range (0 to " + Show(max) + ")";
}

/// "" when the scaled extent lies in [kMinExtent, kMaxCoordinate].
inline std::string Extent(const std::string& field, float scaled) {
  if (scaled == scaled && scaled >= kMinExtent && scaled <= kMaxCoordinate) return {};
  return field + ": the shape would be " + Show(scaled) + " units across once scaled (at least 0.001, at most 1e5)";
}

}  // namespace lumen::ShapeLimits
