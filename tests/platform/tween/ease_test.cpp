#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumen {
namespace {

Ease EaseAt(int i) { return static_cast<Ease>(i); }

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = EaseAt(i);
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_EQ(Evaluate(e, 0), 0.0f);
    EXPECT_EQ(Evaluate(e, 1), 1.0f);
    // And the curve itself runs into its ends (no jump hidden by the exact end values).
    EXPECT_NEAR(Evaluate(e, 1e-4f), 0.0f, 0.02f);
    EXPECT_NEAR(Evaluate(e, 1 - 1e-4f), 1.0f, 0.02f);
    // Progress outside 0..1 is clamped.
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
  }
}

TEST(EaseTest, CurvesHaveTheirKnownValues) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},          {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)}, {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
      {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.75f, 0.984375f}, {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.6f, 0.2f},          {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::InOutCirc, 0.5f, 0.5f},       {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

struct Extremes {
  float min = 1, max = 0;
  int crossings = 0;  // of the level `around`
};
Extremes Scan(Ease e, float overshoot, float period, float around) {
  Extremes x;
  float previous = Evaluate(e, 0, overshoot, period) - around;
  for (int i = 1; i < 1000; ++i) {
    const float v = Evaluate(e, i / 1000.0f, overshoot, period);
    x.min = std::min(x.min, v);
    x.max = std::max(x.max, v);
    if (v == around) continue;  // count a touch of the level once, on the far side
    if ((v - around) * previous < 0) ++x.crossings;
    previous = v - around;
  }
  return x;
}

TEST(EaseTest, BackEasesOvershootByTheirOvershoot) {
  EXPECT_LT(Scan(Ease::InBack, kDefaultOvershoot, 0, 0).min, -0.05f);
  EXPECT_GT(Scan(Ease::OutBack, kDefaultOvershoot, 0, 0).max, 1.05f);
  const Extremes both = Scan(Ease::InOutBack, kDefaultOvershoot, 0, 0);
  EXPECT_LT(both.min, -0.05f);
  EXPECT_GT(both.max, 1.05f);
  // A larger overshoot goes further; none makes a plain cubic that stays inside 0..1.
  EXPECT_GT(Scan(Ease::OutBack, 4, 0, 0).max, Scan(Ease::OutBack, kDefaultOvershoot, 0, 0).max);
  EXPECT_GE(Scan(Ease::OutBack, 0, 0, 0).min, 0.0f);
  EXPECT_LE(Scan(Ease::OutBack, 0, 0, 0).max, 1.0f);
}

TEST(EaseTest, ElasticEasesOscillateAroundTheirEnd) {
  EXPECT_GE(Scan(Ease::InElastic, kDefaultOvershoot, 0, 0).crossings, 3);
  EXPECT_GE(Scan(Ease::OutElastic, kDefaultOvershoot, 0, 1).crossings, 3);
  // In-out swings around 0 in its first half and around 1 in its second.
  const Extremes inOut = Scan(Ease::InOutElastic, kDefaultOvershoot, 0, 0.5f);
  EXPECT_LT(inOut.min, 0.0f);
  EXPECT_GT(inOut.max, 1.0f);
  // A longer period swings fewer times.
  EXPECT_LT(Scan(Ease::OutElastic, kDefaultOvershoot, 0.9f, 1).crossings,
            Scan(Ease::OutElastic, kDefaultOvershoot, 0.3f, 1).crossings);
}

TEST(EaseTest, FlashEasesFlashTheGivenNumberOfTimes) {
  // Three flashes: up, down, up; the peaks and the trough stay inside 0..1.
  EXPECT_NEAR(Evaluate(Ease::Flash, 1 / 3.0f, 3), 1.0f, 1e-5f);
  EXPECT_NEAR(Evaluate(Ease::Flash, 2 / 3.0f, 3), 0.0f, 1e-5f);
  const Extremes five = Scan(Ease::Flash, 5, 0, 0.5f);
  EXPECT_EQ(five.crossings, 5);
  EXPECT_GE(five.min, 0.0f);
  EXPECT_LE(five.max, 1.0f);
  // An even count gets one more so the ease still ends at 1; below 2 it is one plain ramp.
  EXPECT_EQ(Scan(Ease::Flash, 4, 0, 0.5f).crossings, 5);
  EXPECT_NEAR(Evaluate(Ease::Flash, 0.4f), 0.4f, 1e-6f);
  // A positive decay fades the flashes towards the plain ramp; a negative one grows them.
  EXPECT_GT(Evaluate(Ease::Flash, 2 / 3.0f, 3, 1), 0.3f);
  EXPECT_GT(Evaluate(Ease::Flash, 1 / 3.0f, 3, -1), 0.5f);
  EXPECT_LT(Evaluate(Ease::Flash, 1 / 3.0f, 3, -1), 1.0f);
  // In: the flashes quicken, so the first peak comes late; out: early.
  EXPECT_NEAR(Evaluate(Ease::InFlash, std::sqrt(1 / 3.0f), 3), 1.0f, 1e-4f);
  EXPECT_NEAR(Evaluate(Ease::OutFlash, 1 - std::sqrt(2 / 3.0f), 3), 1.0f, 1e-4f);
  EXPECT_NEAR(Evaluate(Ease::InOutFlash, 0.5f, 3), 0.5f, 1e-4f);
}

TEST(EaseTest, NumbersOutsideTheEnumerationPlayLinearly) {
  EXPECT_EQ(Evaluate(static_cast<Ease>(99), 0.3f), 0.3f);
  EXPECT_EQ(EaseName(static_cast<Ease>(99)), "Unknown");
  EXPECT_EQ(EaseName(Ease::Linear), "Linear");
  EXPECT_EQ(EaseName(Ease::InOutFlash), "InOutFlash");
}

}  // namespace
}  // namespace lumen
