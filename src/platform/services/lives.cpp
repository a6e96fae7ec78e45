/*
 * Computes lives on demand from two preferences, the stored count and the start of the running
 * refill period, so no timer is needed. Each public query or change first calls Refill, which
 * credits the whole periods that have passed and writes both values back. When the lives are full
 * there is no start key.
 */
#include "platform/services/lives.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/save/json_read.h"
#include "platform/services/service_paths.h"

namespace lumen {

namespace {

// Seconds are stored as text: preference integers are 32-bit.
int64_t ReadSeconds(const char* key) {
  // The whole text must be a number: missing, empty or partly numeric text such as "12x" gives -1,
  // which callers treat as no start.
  const std::string text = Prefs::GetString(key, "");
  int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  return (r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty()) ? v : -1;
}

}  // namespace

LivesSettings LivesSettings::FromSettings() {
  LivesSettings s;
  const nlohmann::json j = ServicePaths::LoadSettings("lives.json");
  const SettingsReader r(j, "lives.json");
  r.Read("maxLives", s.maxLives, 1, std::numeric_limits<int>::max());
  r.Read("refillSeconds", s.refillSeconds, int64_t{1}, std::numeric_limits<int64_t>::max());
  r.Read("notificationTitle", s.notificationTitle);
  r.Read("notificationText", s.notificationText);
  return s;
}

Lives* Lives::FindInstance(bool create) {
  static Lives* made = nullptr;
  if (!made && create) {
    static Lives lives(LivesSettings::FromSettings());
    made = &lives;
  }
  return made;
}

void Lives::Refill(DateTime now) {
  // A missing count reads as full, and a stored count above a lowered maximum is cut down to it.
  int count = std::clamp(Prefs::GetInt(kCountKey, settings_.maxLives), 0, settings_.maxLives);
  if (count >= settings_.maxLives) {
    if (Prefs::HasKey(kRefillStartKey)) Prefs::DeleteKey(kRefillStartKey);
    // The default of -1 can never equal the clamped count, so a missing key is written too.
    if (Prefs::GetInt(kCountKey, -1) != count) Prefs::SetInt(kCountKey, count);
    return;
  }
  int64_t start = ReadSeconds(kRefillStartKey);
  const int64_t nowS = now.ToSeconds();
  // A missing or future start (clock set back) restarts the period now.
  if (start < 0 || start > nowS) start = nowS;
  const int64_t periods = (nowS - start) / settings_.refillSeconds;
  // The cap is applied in 64 bits before narrowing, so a very long absence cannot overflow the
  // int.
  count = static_cast<int>(std::min<int64_t>(settings_.maxLives, count + periods));
  // Advances by whole periods only, which keeps the partial one. With 2 of 5 lives, period 1800,
  // start 1000 and now 5000, two periods give 4 lives and start 4600, leaving 1400 seconds to the
  // next life.
  start += periods * settings_.refillSeconds;
  Prefs::SetInt(kCountKey, count);
  if (count >= settings_.maxLives)
    Prefs::DeleteKey(kRefillStartKey);
  else
    Prefs::SetString(kRefillStartKey, std::to_string(start));
}

int Lives::Count() {
  Refill(Clock::Now());
  return Prefs::GetInt(kCountKey, settings_.maxLives);
}

bool Lives::ConsumeLife() {
  const DateTime now = Clock::Now();
  Refill(now);
  const int count = Prefs::GetInt(kCountKey, settings_.maxLives);
  if (count <= 0) return false;
  // Only a full count starts a new period; below the maximum the running one keeps its progress.
  if (count == settings_.maxLives) Prefs::SetString(kRefillStartKey, std::to_string(now.ToSeconds()));
  // Must be stored before SecondsToNextLife, whose Refill would otherwise still see full lives and
  // delete the start key.
  Prefs::SetInt(kCountKey, count - 1);
  // `count` is the number before this life was taken. Going from 3 to 2 of 5 with 1400 seconds to
  // the next life gives 1400 + 2 * 1800 = 5000.
  const int64_t untilFull = SecondsToNextLife() + int64_t(settings_.maxLives - count) * settings_.refillSeconds;
  Log::Info("Local notification scheduled at {}: {} - {}", now.AddSeconds(untilFull).ToString(),
            settings_.notificationTitle, settings_.notificationText);
  return true;
}

int64_t Lives::SecondsToNextLife() {
  const DateTime now = Clock::Now();
  Refill(now);
  const int64_t start = ReadSeconds(kRefillStartKey);
  if (start < 0) return 0;
  return std::max<int64_t>(0, start + settings_.refillSeconds - now.ToSeconds());
}

}  // namespace lumen
