/*
 * Pins down DateTime's text form, calendar arithmetic, ordering and limits, then the static Clock,
 * which can be made to run on time the test controls. Most expected values are written as text and
 * read through At, so the arithmetic tests lean on the parser that the first two tests check. The
 * Clock tests share one static override: each sets it with Override, moves it with Advance and
 * reads Now, and the fixture clears it afterwards.
 */
#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumen {
namespace {

// A literal that fails to parse is reported with its text, and the test goes on with the default
// DateTime, which is second 0, 1970-01-01T00:00:00.
DateTime At(const char* text) {
  auto t = DateTime::Parse(text);
  EXPECT_TRUE(t.has_value()) << text;
  return t.value_or(DateTime());
}

TEST(DateTimeTest, ParseAndFormatRoundTrip) {
  for (const char* text : {"2021-11-15T00:00:00", "2024-02-29T23:59:59", "2000-02-29T12:30:05", "0001-01-01T00:00:00",
                           "9999-12-31T23:59:59", "1969-12-31T23:59:59"}) {
    EXPECT_EQ(At(text).ToString(), text);
  }
  DateTime t = At("2021-11-14T23:05:09");
  EXPECT_EQ(t.Year(), 2021);
  EXPECT_EQ(t.Month(), 11);
  EXPECT_EQ(t.Day(), 14);
  EXPECT_EQ(t.Hour(), 23);
  EXPECT_EQ(t.Minute(), 5);
  EXPECT_EQ(t.Second(), 9);
}

TEST(DateTimeTest, ParseRejectsMalformedText) {
  // Several entries keep the valid length of 19 characters, such as those with a leading space or
  // a one-digit month, so a length check alone would let them through.
  for (const char* text : {
           "",
           "2021-11-15",
           "2021-11-15 00:00:00",
           "2021-11-15T00:00",
           "2021-11-15T00:00:00Z",
           "2021-11-15T00:00:00.5",
           " 2021-11-15T00:00:0",
           "2021-1-15T00:00:000",
           "2021/11/15T00:00:00",
           "+021-11-15T00:00:00",
           "2021-11-15T00:00:0a",
           "2021-00-10T00:00:00",
           "2021-13-01T00:00:00",
           "2021-11-00T00:00:00",
           "2021-11-31T00:00:00",
           "2021-02-29T00:00:00",  // not a leap year
           "1900-02-29T00:00:00",  // centuries are not, unless divisible by 400
           "2021-11-15T24:00:00",
           "2021-11-15T00:60:00",
           "2021-11-15T00:00:60",
           "0000-01-01T00:00:00",
       }) {
    EXPECT_FALSE(DateTime::Parse(text).has_value()) << '"' << text << '"';
  }
}

TEST(DateTimeTest, LeapYears) {
  struct Case {
    int year;
    bool leap;
  };
  for (Case c : {Case{2020, true}, Case{2021, false}, Case{2000, true}, Case{1900, false}, Case{2100, false},
                 Case{2400, true}}) {
    EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
  }
  EXPECT_EQ(DateTime::DaysInMonth(2021, 4), 30);
  EXPECT_EQ(DateTime::DaysInMonth(2021, 12), 31);
  EXPECT_EQ(At("2000-02-28T12:00:00").AddDays(1), At("2000-02-29T12:00:00"));
  EXPECT_EQ(At("1900-02-28T12:00:00").AddDays(1), At("1900-03-01T12:00:00"));
  EXPECT_EQ(At("2024-02-29T00:00:00").AddDays(365), At("2025-02-28T00:00:00"));
}

TEST(DateTimeTest, ArithmeticRollsOverMonthsAndYears) {
  EXPECT_EQ(At("2021-12-31T23:59:59").AddSeconds(1), At("2022-01-01T00:00:00"));
  EXPECT_EQ(At("2022-01-01T00:00:00").AddSeconds(-1), At("2021-12-31T23:59:59"));
  EXPECT_EQ(At("2021-03-01T00:30:00").AddHours(-1), At("2021-02-28T23:30:00"));
  EXPECT_EQ(At("2021-11-08T10:00:00").AddDays(7), At("2021-11-15T10:00:00"));
  EXPECT_EQ(At("2021-01-31T23:59:00").AddMinutes(2), At("2021-02-01T00:01:00"));
  // Times before 1970 need the day rounded down: second -1 is second 86399 of day -1, not second
  // -1 of day 0.
  EXPECT_EQ(At("1970-01-01T00:00:00").AddSeconds(-1), At("1969-12-31T23:59:59"));
  EXPECT_EQ(DateTime().ToSeconds(), 0);
  EXPECT_EQ(DateTime::FromSeconds(-1), At("1969-12-31T23:59:59"));
}

TEST(DateTimeTest, ConstructorRollsOverOutOfRangeFields) {
  EXPECT_EQ(DateTime(2021, 1, 32), At("2021-02-01T00:00:00"));
  EXPECT_EQ(DateTime(2021, 13, 1), At("2022-01-01T00:00:00"));
  EXPECT_EQ(DateTime(2021, 0, 1), At("2020-12-01T00:00:00"));
  // Month 0 is December of the year before, so month -11 is eleven months earlier still: January
  // 2020.
  EXPECT_EQ(DateTime(2021, -11, 1), At("2020-01-01T00:00:00"));
  EXPECT_EQ(DateTime(2021, 2, 29), At("2021-03-01T00:00:00"));
  EXPECT_EQ(DateTime(2021, 11, 14, 24), At("2021-11-15T00:00:00"));
  EXPECT_EQ(DateTime(2021, 11, 15, 0, 0, -1), At("2021-11-14T23:59:59"));
}

TEST(DateTimeTest, ArithmeticStopsAtTheEndsOfTheKeptSpan) {
  const DateTime last = At("9999-12-31T23:59:59"), first = At("0001-01-01T00:00:00");
  // Both steps would overflow 64 bits, the second already when the days are multiplied by 86400,
  // so limiting the result afterwards would be too late.
  EXPECT_EQ(At("2021-01-01T00:00:00").AddSeconds(std::numeric_limits<std::int64_t>::max()), last);
  EXPECT_EQ(At("2021-01-01T00:00:00").AddDays(std::numeric_limits<std::int64_t>::min()), first);
  EXPECT_EQ(last.AddSeconds(1), last);
  EXPECT_EQ(DateTime(20000, 1, 1), last);
}

TEST(DateTimeTest, ComparesInTimeOrder) {
  // In these three pairs a smaller field points the other way, so the larger unit has to decide:
  // day 15 at midnight beats day 14 at 23:59:59.
  EXPECT_LT(At("2021-11-14T23:59:59"), At("2021-11-15T00:00:00"));
  EXPECT_LT(At("2020-12-31T00:00:00"), At("2021-01-01T00:00:00"));
  EXPECT_GT(At("2021-02-01T00:00:00"), At("2021-01-31T23:59:59"));
  EXPECT_EQ(At("2021-11-15T00:00:00"), DateTime(2021, 11, 15));
  EXPECT_NE(At("2021-11-15T00:00:01"), DateTime(2021, 11, 15));
}

TEST(DateTimeTest, DifferencesInSecondsAndWholeDays) {
  const DateTime end(2021, 11, 15);
  struct Case {
    const char* now;
    std::int64_t seconds;
    int days;
  };
  for (Case c : {
           Case{"2021-11-14T23:00:00", 3600, 0},
           Case{"2021-11-13T23:00:00", 25 * 3600, 1},
           Case{"2021-11-15T00:00:00", 0, 0},
           Case{"2021-11-15T23:00:00", -23 * 3600, 0},  // less than a day past: still 0
           Case{"2021-11-20T10:00:00", -(5 * 86400 + 10 * 3600), -5},
           Case{"2020-11-15T00:00:00", 365 * 86400, 365},
       }) {
    // The sign is that of end minus now, positive while end lies ahead. Whole days drop the
    // fraction toward zero: 25 hours give 1, and 5 days 10 hours past give -5, where rounding down
    // would give -6.
    EXPECT_EQ(DateTime::SecondsBetween(At(c.now), end), c.seconds) << c.now;
    EXPECT_EQ(DateTime::WholeDaysBetween(At(c.now), end), c.days) << c.now;
  }
}

TEST(DateTimeTest, FormatRemaining) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  // Time already past shows as zero, and the day part appears only from 86400 on. In the last case
  // the 3723 seconds left after two days are 1 hour, 2 minutes and 3 seconds.
  for (Case c : {Case{-5, "00:00:00"}, Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{3661, "01:01:01"},
                 Case{86399, "23:59:59"}, Case{86400, "1d 00:00:00"}, Case{2 * 86400 + 3723, "2d 01:02:03"}}) {
    EXPECT_EQ(FormatRemaining(c.seconds), c.text) << c.seconds;
  }
}

class ClockTest : public ::testing::Test {
 protected:
  // The override is static and would otherwise leak into whichever test runs next.
  void TearDown() override { Clock::ClearOverride(); }
};

TEST_F(ClockTest, OverrideStartsAtTheGivenTimeAndFollowsAdvance) {
  const DateTime start = At("2021-11-14T23:59:58");
  Clock::Override(start);
  EXPECT_TRUE(Clock::Overridden());
  EXPECT_EQ(Clock::Now(), start);
  // Now shows whole seconds but the fraction is kept: 1.5 s reads as 23:59:59, and the next 0.5 s
  // completes the second that reaches midnight.
  Clock::Advance(1.5);
  EXPECT_EQ(Clock::Now(), start.AddSeconds(1));
  Clock::Advance(0.5);
  EXPECT_EQ(Clock::Now(), At("2021-11-15T00:00:00"));
  Clock::Advance(3 * 86400.0 + 0.25);
  EXPECT_EQ(Clock::Now(), At("2021-11-18T00:00:00"));
}

// Frame times such as 1/30 s add up in floating point to a hair under whole seconds; each new
// second must still show on the frame that completes it, however long the run.
TEST_F(ClockTest, FramesAddUpToWholeSecondsWithoutDrift) {
  const DateTime start(2021, 11, 1);
  for (int fps : {30, 60, 90, 144}) {
    Clock::Override(start);
    // One frame short of a second, 29/30 s at 30 fps, must still read as start, so any allowance
    // for rounding has to stay below a frame.
    for (int i = 0; i < fps - 1; ++i) Clock::Advance(1.0 / fps);
    EXPECT_EQ(Clock::Now(), start) << fps;
    Clock::Advance(1.0 / fps);
    EXPECT_EQ(Clock::Now(), start.AddSeconds(1)) << fps;
    for (int i = 0; i < fps * 3599; ++i) Clock::Advance(1.0 / fps);
    EXPECT_EQ(Clock::Now(), start.AddHours(1)) << fps;
  }
}

TEST_F(ClockTest, AdvanceIgnoresNegativeAndNonFiniteSteps) {
  const DateTime start(2021, 11, 14, 12);
  Clock::Override(start);
  Clock::Advance(-5);
  // A NaN or infinity added to the elapsed time would stay in it for every later read.
  Clock::Advance(std::nan(""));
  Clock::Advance(std::numeric_limits<double>::infinity());
  EXPECT_EQ(Clock::Now(), start);
  // This step is finite, so it counts, and the time stops at the end of the span.
  Clock::Advance(1e300);
  EXPECT_EQ(Clock::Now(), At("9999-12-31T23:59:59"));
}

TEST_F(ClockTest, OverridingAgainRestartsTheElapsedTime) {
  Clock::Override(DateTime(2021, 1, 1));
  Clock::Advance(100);
  Clock::Override(DateTime(2022, 1, 1));
  EXPECT_EQ(Clock::Now(), DateTime(2022, 1, 1));
  Clock::ClearOverride();
  EXPECT_FALSE(Clock::Overridden());
}

}  // namespace
}  // namespace lumen
