/*
 * Works out when the festival ends and how many days are left. Start picks the end date, then
 * clears the saved start flag if no days remain; later queries combine that flag with a fresh
 * count from the current time.
 */
#include "festival/event_time_manager.h"

#include <algorithm>

#include "persistence/game_data.h"
#include "persistence/settings_asset.h"
#include "platform/core/reflection.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "services/remote_config_manager.h"

namespace lumen {

LUMEN_COMPONENT(EventTimeManager) {
  t.Base<Behaviour>();
  t.Field("settings", &EventTimeManager::settings);
  t.Inject(&EventTimeManager::Construct);
}

void EventTimeManager::Construct(GameData* data) { gameData = data; }

void EventTimeManager::Awake() { instance = this; }

void EventTimeManager::Start() {
  // The date must be in place before the check below, which would otherwise count to the default
  // end.
  endDate = ReadEndDate(settings, RemoteConfigManager::FestivalEndDate());
  // Only ever closes: a later offer purchase adds days but does not reopen an ended festival.
  if (GetRemainingDays() <= 0 && gameData) gameData->SetDiwaliEventStart(0);
}

bool EventTimeManager::IsRunning() const {
  // Without game data the day count alone decides.
  if (gameData && gameData->DiwaliEventStart() == 0) return false;
  return GetRemainingDays() > 0;
}

int EventTimeManager::DaysToShow() const { return std::max(0, GetRemainingDays()); }

int EventTimeManager::GetRemainingDays() const {
  // With the end at 15 November 00:00 and now 12 November 12:00, two and a half days truncate to
  // 2; an offer flag of 1 makes it 9.
  return DateTime::WholeDaysBetween(Clock::Now(), endDate) + kOfferDays * Prefs::GetInt("event_offer", 0);
}

DateTime EventTimeManager::ReadEndDate(const std::string& name, const std::string& remote) {
  if (!remote.empty()) {
    if (auto parsed = DateTime::Parse(remote)) return *parsed;
    Log::Error("remote value \"{}\" is not a date \"YYYY-MM-DDTHH:MM:SS\": \"{}\"; the festival ends as {} says",
               RemoteConfigManager::kFestivalEndDateKey, remote, name);
  }
  // Reached for an empty remote value and for one that does not parse, so a bad remote date costs
  // only the override.
  return ReadEndDate(name);
}

DateTime EventTimeManager::ReadEndDate(const std::string& name) {
  const DateTime shipped{2021, 11, 15};
  auto j = ReadSettingsAsset(name);
  // An unreadable asset gives the shipped date here without a further report, unlike the two field
  // errors below.
  if (!j) return shipped;
  auto it = j->find("endDate");
  if (it == j->end() || !it->is_string()) {
    ReportSettingsAssetError(name, "\"endDate\" must be a text \"YYYY-MM-DDTHH:MM:SS\"");
    return shipped;
  }
  auto parsed = DateTime::Parse(it->get<std::string>());
  if (!parsed) {
    ReportSettingsAssetError(name, "\"endDate\" is not a date \"YYYY-MM-DDTHH:MM:SS\"");
    return shipped;
  }
  return *parsed;
}

}  // namespace lumen
