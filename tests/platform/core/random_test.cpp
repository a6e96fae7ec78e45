/*
 * Checks the random generator by seeding it and drawing from it. Random's static functions share
 * one state, which InitState() resets, while a RandomSource carries its own. The statistical
 * checks seed first too, so they give the same result on each run.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace lumen {
namespace {

std::vector<int> Draw(int n, int lo, int hi) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::Range(lo, hi));
  return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
  Random::InitState(20211115);
  auto ints = Draw(100, 0, 1000);
  float f = Random::Range(-3.0f, 3.0f), v = Random::value();
  Random::InitState(20211115);
  // Each draw advances the shared state, so the same calls must follow in the same order to give
  // equal values.
  EXPECT_EQ(Draw(100, 0, 1000), ints);
  EXPECT_EQ(Random::Range(-3.0f, 3.0f), f);
  EXPECT_EQ(Random::value(), v);
  Random::InitState(20211116);
  EXPECT_NE(Draw(100, 0, 1000), ints);
}

// Pinned output: a replay recorded with one build must play the same in every other, so the
// generator and its range mapping may never change silently.
TEST(RandomTest, OutputIsPinnedForAGivenSeed) {
  RandomSource r(42);
  std::vector<std::uint64_t> raw = {r.Next(), r.Next(), r.Next()};
  EXPECT_EQ(raw, (std::vector<std::uint64_t>{0x15780b2e0c2ec716ull, 0x6104d9866d113a7eull, 0xae17533239e499a1ull}));
  RandomSource s(7);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(s.Range(9, 15));
  EXPECT_EQ(ints, (std::vector<int>{13, 10, 14, 14, 14, 14, 9, 9}));
  EXPECT_EQ(s.Range(0.3f, 0.5f), 0.380741298f);
}

TEST(RandomTest, IntRangeExcludesMaxAndCoversEveryValueBelowIt) {
  struct Case {
    int lo, hi;
  };
  // The ranges next to INT_MAX and INT_MIN would expose an overflow in the mapping; 2000 draws are
  // plenty to hit at most six values.
  for (Case c : {Case{9, 15}, Case{-3, 2}, Case{0, 1}, Case{INT_MAX - 2, INT_MAX}, Case{INT_MIN, INT_MIN + 3}}) {
    Random::InitState(1);
    std::set<int> seen;
    for (int v : Draw(2000, c.lo, c.hi)) {
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo)) << c.lo << ".." << c.hi;
  }
}

TEST(RandomTest, IntRangeIsEvenAcrossItsValues) {
  // A fixed seed makes this exact, not flaky; a biased or skewed mapping misses the ±5% band.
  Random::InitState(3);
  std::vector<int> counts(6);
  for (int v : Draw(60000, 0, 6)) ++counts[v];
  for (int n : counts) EXPECT_NEAR(n, 10000, 500);
}

TEST(RandomTest, FullIntSpanStaysInRange) {
  Random::InitState(5);
  bool negative = false, positive = false;
  // The width, 4294967295, does not fit an int, so it has to be computed in a wider or unsigned
  // type.
  for (int v : Draw(200, INT_MIN, INT_MAX)) {
    EXPECT_LT(v, INT_MAX);
    (v < 0 ? negative : positive) = true;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, EmptyOrReversedIntRangeGivesMin) {
  Random::InitState(1);
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(4, 3), 4);
  EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
  struct Case {
    float a, b;
  };
  // Unlike the int version, the float version accepts its ends in either order, as 5 to -5 shows,
  // and may return either end.
  for (Case c : {Case{0.3f, 0.5f}, Case{-10.0f, -9.5f}, Case{5.0f, -5.0f}, Case{-1e30f, 1e30f}, Case{1.0f, 1.0f}}) {
    Random::InitState(9);
    float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    // Each starts at the opposite end, so the first draw replaces both.
    float seenLo = hi, seenHi = lo;
    for (int i = 0; i < 5000; ++i) {
      float v = Random::Range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seenLo = std::min(seenLo, v), seenHi = std::max(seenHi, v);
    }
    // The draws spread over the range rather than sticking to one end.
    EXPECT_LE(seenLo, lo + (hi - lo) * 0.01f);
    EXPECT_GE(seenHi, hi - (hi - lo) * 0.01f);
  }
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, ValueStaysWithinZeroAndOne) {
  Random::InitState(11);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  // The mean of 10000 even draws strays by about 0.003, so 0.02 leaves ample room.
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

}  // namespace
}  // namespace lumen
