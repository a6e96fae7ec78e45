#pragma once
// Local calendar time for game rules that compare with dates (an event ends on a day), and the
// clock that tells it: the wall clock, or a start time driven by the frame loop (--now).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumen {

/// A local date and time to the second, without time zone or daylight-saving rules.
/// Always a real instant within years 1 to 9999: out-of-range fields given to the constructor
/// roll over (day 32 of January is 1 February, hour 24 is the next day's 00), and arithmetic
/// past either end of that span stops there.
class DateTime {
 public:
  /// 1970-01-01T00:00:00.
  DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  /// Reads exactly "YYYY-MM-DDTHH:MM:SS"; nullopt for any other text or an impossible date.
  static std::optional<DateTime> Parse(std::string_view text);
  /// "YYYY-MM-DDTHH:MM:SS".
  std::string ToString() const;

  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }
  int Hour() const { return hour_; }
  int Minute() const { return minute_; }
  int Second() const { return second_; }

  /// Seconds since 1970-01-01T00:00:00 on this local calendar, and back.
  std::int64_t ToSeconds() const;
  static DateTime FromSeconds(std::int64_t seconds);

  DateTime AddSeconds(std::int64_t seconds) const;
  DateTime AddMinutes(std::int64_t minutes) const;
  DateTime AddHours(std::int64_t hours) const;
  DateTime AddDays(std::int64_t days) const;

  /// `to` minus `from` in seconds; negative when `to` is earlier.
  static std::int64_t SecondsBetween(const DateTime& from, const DateTime& to);
  /// Whole days from `from` to `to`, truncated toward zero: 23 hours give 0, minus 25 hours −1.
  static int WholeDaysBetween(const DateTime& from, const DateTime& to);

  static bool IsLeapYear(int year);
  /// 28 to 31; `month` 1 to 12.
  static int DaysInMonth(int year, int month);

  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  int year_ = 1970, month_ = 1, day_ = 1, hour_ = 0, minute_ = 0, second_ = 0;
};

/// A remaining time for display: "HH:MM:SS", or "Nd HH:MM:SS" from one day up; zero or less
/// shows "00:00:00".
std::string FormatRemaining(std::int64_t seconds);

/// The game's notion of "now". Normally the local wall clock. Override(start) (the app's --now)
/// makes Now() the start plus the unscaled seconds fed through Advance(), so a headless run is
/// repeatable. Safe to call from any thread.
class Clock {
 public:
  static DateTime Now();
  /// From now on Now() = `start` + the seconds advanced since this call.
  static void Override(const DateTime& start);
  /// Back to the wall clock.
  static void ClearOverride();
  static bool Overridden();
  /// Called once per frame with the frame's unscaled seconds; ignored for the wall clock and for
  /// negative or non-finite values.
  static void Advance(double unscaledSeconds);
};

}  // namespace lumen
