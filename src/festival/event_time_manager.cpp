/*
 * Reads the festival's end date at Start and closes the festival through GameData if no days
 * remain. GetRemainingDays recomputes from the current clock and the stored offer each time, so
 * its answer changes during play, but the closing check runs only in Start.
 */
#include "festival/event_time_manager.h"

#include "persistence/game_data.h"
#include "persistence/settings_asset.h"
#include "platform/core/reflection.h"
#include "platform/prefs/prefs.h"

namespace lumen {

LUMEN_COMPONENT(EventTimeManager) {
  t.Base<Behaviour>();
  t.Field("settings", &EventTimeManager::settings);
  t.Inject(&EventTimeManager::Construct);
}

void EventTimeManager::Construct(GameData* data) { gameData = data; }

void EventTimeManager::Awake() { Ins = this; }

void EventTimeManager::Start() {
  // Must precede the check below, which would otherwise use the built-in date.
  endDate = ReadEndDate(settings);
  // Only ever closes: a later offer purchase adds days but does not reopen an ended festival.
  if (GetRemainingDays() <= 0 && gameData) gameData->SetDiwaliEventStart(0);
}

int EventTimeManager::GetRemainingDays() const {
  // With 36 hours left the first part is 1; event_offer at 1 adds 7, giving 8.
  return DateTime::WholeDaysBetween(Clock::Now(), endDate) + kOfferDays * Prefs::GetInt("event_offer", 0);
}

DateTime EventTimeManager::ReadEndDate(const std::string& name) {
  const DateTime shipped{2021, 11, 15};
  auto j = ReadSettingsAsset(name);
  // No report is made here when the asset cannot be read; a bad field is reported below.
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
