#pragma once
// Seeded randomness with the same output on every platform and compiler for a given seed.
#include <cstdint>

namespace lumen {

/// A xoshiro256** generator seeded through splitmix64, with its own mapping to ranges (standard
/// distributions differ between library implementations). A plain value: copy it to fork a stream.
class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);
  /// The next raw 64 bits.
  std::uint64_t Next();
  /// Uniform in [minInclusive, maxExclusive); `minInclusive` when max <= min. Unbiased.
  int Range(int minInclusive, int maxExclusive);
  /// Uniform in [min, max], both ends included; the bounds may come in either order.
  float Range(float min, float max);
  /// Uniform in [0, 1], both ends included.
  float Value();

 private:
  double Unit();
  std::uint64_t s_[4];
};

/// The one source of game randomness. Main thread only. Starts as if InitState(0) had been
/// called; the app seeds it from --seed so that a headless run repeats exactly.
class Random {
 public:
  static void InitState(std::uint64_t seed) { Source().Seed(seed); }
  static int Range(int minInclusive, int maxExclusive) { return Source().Range(minInclusive, maxExclusive); }
  static float Range(float min, float max) { return Source().Range(min, max); }
  static float value() { return Source().Value(); }
  /// The shared generator, for code that wants raw bits.
  static RandomSource& Source();
};

}  // namespace lumen
