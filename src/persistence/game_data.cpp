#include "persistence/game_data.h"

#include "persistence/config_field_codecs.h"
#include <limits>

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/prefs/prefs.h"

namespace lumen {

LUMEN_COMPONENT(GameData) {
  t.Base<DataBase>();
  t.Field("defaultData", &GameData::defaultData);
}

namespace {
void SetPreference(const char* key, std::int32_t value) {
  Prefs::SetInt(key, value);
  Prefs::Save();
}
}  // namespace

GameData::~GameData() {
  if (Ins == this) Ins = nullptr;
}

void GameData::Awake() {
  LoadFile();
  Ins = this;
}

void GameData::Start() {
  const std::string& key = dataKeys.GameData_Play_Count;
  // A damaged count is not a first run: it reads 0 and counts on from there, defaults untouched.
  const bool damaged = saveFile.KeyExists(key) && !saveFile.Holds<std::int32_t>(key);
  const std::int32_t count = PlayCount();
  if (count == 0 && !damaged && defaultData) SetDefaultData();
  if (count == std::numeric_limits<std::int32_t>::max()) {
    Log::Error("GameData: \"{}\" is at its largest value ({}) and stays there", key, count);
    return;
  }
  SetPlayCount(count + 1);
}

std::int32_t GameData::Stars() const { return Prefs::GetInt(kStarsKey, kStarsDefault); }
void GameData::SetStars(std::int32_t v) { SetPreference(kStarsKey, v); }
std::int32_t GameData::Gems() const { return Prefs::GetInt("gems", 1000); }
void GameData::SetGems(std::int32_t v) { SetPreference("gems", v); }
std::int32_t GameData::DiwaliEventStart() const { return Prefs::GetInt("diwali_event_start", 1); }
void GameData::SetDiwaliEventStart(std::int32_t v) { SetPreference("diwali_event_start", v); }
std::int32_t GameData::DiwaliEventLock() const { return Prefs::GetInt("diwali_event_lock", 0); }
void GameData::SetDiwaliEventLock(std::int32_t v) { SetPreference("diwali_event_lock", v); }

// First-run values only fill what is not stored yet: a lost or damaged record file must never
// reset the balances in the preference store or the area states that survived.
void GameData::SetDefaultData() {
  if (!defaultData) return;
  auto fill = [this](const std::string& key, auto write) {
    if (saveFile.KeyExists(key)) return;
    write();
  };
  fill(dataKeys.GameData_TutorialStatus, [&] { SetTutorialStatus(defaultData->TutorialStatus); });
  fill(dataKeys.GameData_HelpStatus, [&] { SetHelpStatus(defaultData->HelpStatus); });
  if (!Prefs::HasKey("stars")) SetStars(defaultData->Stars);
  if (!Prefs::HasKey("gems")) SetGems(defaultData->Gems);
  fill(dataKeys.GameData_Current_Area, [&] { SetCurrentArea(defaultData->CurrentArea); });
  for (const AreaTypeState& s : defaultData->areaTypeStates)
    fill(AreaTypeName(s.areaType), [&] { SetAreaState(s.areaType, s.areaState); });
}

}  // namespace lumen
