#include "platform/core/random.h"

#include <algorithm>

namespace lumen {
namespace {
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// 24 bits, a float's precision; dividing by 2^24 - 1 rather than 2^24 lets 1 come out too.
constexpr double kUnitSteps = (1u << 24) - 1;
}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
  // splitmix64 spreads any seed, 0 included, into a state that is never all zero.
  for (auto& word : s_) word = SplitMix64(seed);
}

std::uint64_t RandomSource::Next() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-and-reject: the high word of x * span is uniform once the low words that
  // would favour some results are redrawn.
  const std::uint64_t threshold = (0 - span) % span;
  unsigned __int128 m;
  do {
    m = static_cast<unsigned __int128>(Next()) * span;
  } while (static_cast<std::uint64_t>(m) < threshold);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(m >> 64));
}

double RandomSource::Unit() { return static_cast<double>(Next() >> 40) / kUnitSteps; }

float RandomSource::Value() { return static_cast<float>(Unit()); }

float RandomSource::Range(float min, float max) {
  const double t = Unit();
  const double v = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
  // Rounding to float may step just past an end; the ends are part of the range, so clamp.
  return std::clamp(static_cast<float>(v), std::min(min, max), std::max(min, max));
}

RandomSource& Random::Source() {
  static RandomSource source(0);
  return source;
}

}  // namespace lumen
