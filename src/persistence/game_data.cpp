#include "persistence/game_data.h"

#include "persistence/config_field_codecs.h"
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
  if (PlayCount() == 0 && defaultData) SetDefaultData();
  SetPlayCount(PlayCount() + 1);
}

std::int32_t GameData::Stars() const { return Prefs::GetInt(kStarsKey, kStarsDefault); }
void GameData::SetStars(std::int32_t v) { SetPreference(kStarsKey, v); }
std::int32_t GameData::Gems() const { return Prefs::GetInt("gems", 1000); }
void GameData::SetGems(std::int32_t v) { SetPreference("gems", v); }
std::int32_t GameData::DiwaliEventStart() const { return Prefs::GetInt("diwali_event_start", 1); }
void GameData::SetDiwaliEventStart(std::int32_t v) { SetPreference("diwali_event_start", v); }
std::int32_t GameData::DiwaliEventLock() const { return Prefs::GetInt("diwali_event_lock", 0); }
void GameData::SetDiwaliEventLock(std::int32_t v) { SetPreference("diwali_event_lock", v); }

void GameData::SetDefaultData() {
  if (!defaultData) return;
  SetTutorialStatus(defaultData->TutorialStatus);
  SetHelpStatus(defaultData->HelpStatus);
  SetStars(defaultData->Stars);
  SetGems(defaultData->Gems);
  SetCurrentArea(defaultData->CurrentArea);
  for (const AreaTypeState& s : defaultData->areaTypeStates) SetAreaState(s.areaType, s.areaState);
}

}  // namespace lumen
