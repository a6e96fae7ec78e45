#include "platform/core/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include <spdlog/fmt/fmt.h>

namespace lumen {
namespace chr = std::chrono;

namespace {
constexpr std::int64_t kSecondsPerDay = 86400;

// Floor division, so that months before January fall into the previous year.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

constexpr std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  // Months roll into years; the day then counts on linearly from the first of the month.
  std::int64_t shift = FloorDiv(month - 1, 12);
  year = std::clamp<std::int64_t>(year + shift, 0, 10000);  // past the kept span either way
  unsigned m = static_cast<unsigned>(month - 1 - shift * 12 + 1);
  chr::sys_days first{chr::year{static_cast<int>(year)} / chr::month{m} / 1};
  return first.time_since_epoch().count() + (day - 1);
}

// constexpr: a DateTime built by another file's static initialiser must already see them.
constexpr std::int64_t kMinSeconds = DaysFromCivil(1, 1, 1) * kSecondsPerDay;
constexpr std::int64_t kMaxSeconds = DaysFromCivil(10000, 1, 1) * kSecondsPerDay - 1;

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
  return r;
}

std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) return (a > 0) == (b > 0) ? INT64_MAX : INT64_MIN;
  return r;
}

// Reads `n` digits at `pos`; -1 when any is not a digit.
int Digits(std::string_view s, size_t pos, size_t n) {
  int v = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}
}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  std::int64_t days = DaysFromCivil(year, month, day);
  std::int64_t secs = static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second;
  *this = FromSeconds(days * kSecondsPerDay + secs);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  int h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 ||
      mi > 59 || s < 0 || s > 59)
    return std::nullopt;
  return DateTime(y, mo, d, h, mi, s);
}

std::string DateTime::ToString() const {
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year_, month_, day_, hour_, minute_, second_);
}

std::int64_t DateTime::ToSeconds() const {
  return DaysFromCivil(year_, month_, day_) * kSecondsPerDay + hour_ * 3600 + minute_ * 60 + second_;
}

DateTime DateTime::FromSeconds(std::int64_t seconds) {
  seconds = std::clamp(seconds, kMinSeconds, kMaxSeconds);
  // Floor division: the time of day of an instant before 1970 still counts up from midnight.
  std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
  std::int64_t rest = seconds - days * kSecondsPerDay;
  chr::year_month_day ymd{chr::sys_days{chr::days{days}}};
  DateTime t;
  t.year_ = static_cast<int>(ymd.year());
  t.month_ = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day_ = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.hour_ = static_cast<int>(rest / 3600);
  t.minute_ = static_cast<int>(rest / 60 % 60);
  t.second_ = static_cast<int>(rest % 60);
  return t;
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const { return FromSeconds(SaturatingAdd(ToSeconds(), seconds)); }
DateTime DateTime::AddMinutes(std::int64_t minutes) const { return AddSeconds(SaturatingMul(minutes, 60)); }
DateTime DateTime::AddHours(std::int64_t hours) const { return AddSeconds(SaturatingMul(hours, 3600)); }
DateTime DateTime::AddDays(std::int64_t days) const { return AddSeconds(SaturatingMul(days, kSecondsPerDay)); }

std::int64_t DateTime::SecondsBetween(const DateTime& from, const DateTime& to) {
  return to.ToSeconds() - from.ToSeconds();
}

int DateTime::WholeDaysBetween(const DateTime& from, const DateTime& to) {
  // C++ integer division truncates toward zero, which is the rule wanted here.
  return static_cast<int>(SecondsBetween(from, to) / kSecondsPerDay);
}

bool DateTime::IsLeapYear(int year) { return chr::year{year}.is_leap(); }

int DateTime::DaysInMonth(int year, int month) {
  chr::year_month_day_last last{chr::year{year} / chr::month{static_cast<unsigned>(month)} / chr::last};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

std::string FormatRemaining(std::int64_t seconds) {
  if (seconds <= 0) return "00:00:00";
  std::int64_t days = seconds / kSecondsPerDay;
  std::int64_t rest = seconds % kSecondsPerDay;
  std::string clock = fmt::format("{:02}:{:02}:{:02}", rest / 3600, rest / 60 % 60, rest % 60);
  return days > 0 ? fmt::format("{}d {}", days, clock) : clock;
}

namespace {
struct ClockState {
  std::mutex mutex;
  bool overridden = false;
  DateTime start;
  // Compensated (Neumaier) sum of the frame times: a plain sum of 1/30 s steps falls short of
  // whole seconds and would show each new second a frame late.
  double elapsed = 0, compensation = 0;
  static constexpr double kMaxElapsed = 4e11;  // more seconds than years 1 to 9999 hold

  void Add(double x) {
    if (elapsed > kMaxElapsed) return;  // already past the last date; keeps the sum finite
    double t = elapsed + x;
    compensation += std::abs(elapsed) >= std::abs(x) ? (elapsed - t) + x : (x - t) + elapsed;
    elapsed = t;
  }
  std::int64_t WholeSeconds() const {
    // The slack absorbs the rounding of frame times that were meant to add up to a second.
    double total = std::floor(elapsed + compensation + 1e-6);
    return total >= 9e18 ? INT64_MAX : static_cast<std::int64_t>(total);
  }
};

ClockState& State() {
  static ClockState state;
  return state;
}

DateTime WallClock() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return DateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59));
}
}  // namespace

DateTime Clock::Now() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.overridden) return WallClock();
  return s.start.AddSeconds(s.WholeSeconds());
}

void Clock::Override(const DateTime& start) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.overridden = true;
  s.start = start;
  s.elapsed = s.compensation = 0;
}

void Clock::ClearOverride() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.overridden = false;
  s.elapsed = s.compensation = 0;
}

bool Clock::Overridden() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  return s.overridden;
}

void Clock::Advance(double unscaledSeconds) {
  if (!(unscaledSeconds > 0) || !std::isfinite(unscaledSeconds)) return;
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.overridden) return;
  s.Add(unscaledSeconds);
}

}  // namespace lumen
