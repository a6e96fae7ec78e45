/*
 * Takes the player record through start-up in two steps. Awake opens the file and, if it holds no
 * play count, first tries to restore flags and area states from the decor files, then publishes
 * the instance. Start applies the first-run defaults and raises the count. Restoring and defaults
 * both write only absent keys, so what the decor files prove wins over the defaults.
 */
#include "persistence/game_data.h"

#include "persistence/config_field_codecs.h"
#include <algorithm>
#include <filesystem>
#include <limits>

#include "persistence/decor_data.h"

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
  // Clears the pointer only if it still refers to this object, so destroying an older one does not
  // unregister its successor.
  if (instance == this) instance = nullptr;
}

void GameData::Awake() {
  LoadFile();
  // The play count marks an established record, since Start stores one on a first visit. Files
  // that are read-only or did not open are left alone.
  if (saveFile.IsOpen() && !saveFile.ReadOnly() && !saveFile.KeyExists(dataKeys.GameData_Play_Count))
    RebuildFromRecords();
  instance = this;
}

void GameData::RebuildFromRecords() {
  std::vector<AreaType> decorated;
  for (AreaType area : {AreaType::bedroom, AreaType::entrance, AreaType::kitchen, AreaType::front_lawn,
                        AreaType::celebration}) {
    // For the front lawn this gives "front_lawn_decor_data.json" beside the player file.
    const auto path = saveFile.Path().parent_path() / (AreaTypeName(area) + "_decor_data.json");
    std::error_code ec;
    // With the error code overload a file system error does not throw; the area just counts as
    // having no record.
    if (!std::filesystem::exists(path, ec)) continue;
    SaveSettings settings;
    settings.path = path.string();
    const auto tasks = SaveFile(settings).Load<std::vector<TaskProgress>>(dataKeys.DecorData_DecorData);
    // A task entry without sub-tasks proves nothing was decorated.
    if (std::any_of(tasks.begin(), tasks.end(), [](const TaskProgress& t) { return !t.subTasks.empty(); }))
      decorated.push_back(area);
  }
  if (decorated.empty()) return;  // a first start, or nothing to prove
  auto fill = [this](const std::string& key, auto write) {
    if (!saveFile.KeyExists(key)) write();
  };
  std::string names;
  for (AreaType area : decorated) {
    fill(AreaTypeName(area), [&] { SetAreaState(area, AreaState::unlocked); });
    names += (names.empty() ? "" : ", ") + AreaTypeName(area);
  }
  fill(dataKeys.GameData_TutorialStatus, [&] { SetTutorialStatus(1); });
  fill(dataKeys.GameData_HelpStatus, [&] { SetHelpStatus(1); });
  fill(dataKeys.GameData_UITutorialStatus, [&] { SetUITutorialStatus(1); });
  // The areas open in their enumeration order: the last one decorated is where the player was.
  const AreaType current = decorated.back();
  // The play count stays unwritten, so Start still sees a first run and applies the defaults,
  // which then fill only the keys not restored here. With bedroom and kitchen decorated, the
  // current area becomes kitchen.
  fill(dataKeys.GameData_Current_Area, [&] { SetCurrentArea(current); });
  Log::Error("{}: the player record was missing or unreadable; rebuilt it from the decor records ({} unlocked, "
             "current area {})",
             saveFile.Path().string(), names, AreaTypeName(current));
}

void GameData::Start() {
  const std::string& key = dataKeys.GameData_Play_Count;
  // A damaged count is not a first run: it reads 0 and counts on from there, defaults untouched.
  const bool damaged = saveFile.KeyExists(key) && !saveFile.Holds<std::int32_t>(key);
  const std::int32_t count = PlayCount();
  if (count == 0 && !damaged && defaultData) SetDefaultData();
  // Adding 1 to the largest value would be signed overflow, which is undefined behaviour.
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
  // Asks for the key instead of comparing the balance, because Stars() reads 1000 when nothing is
  // stored and could not show that it is missing.
  if (!Prefs::HasKey("stars")) SetStars(defaultData->Stars);
  if (!Prefs::HasKey("gems")) SetGems(defaultData->Gems);
  fill(dataKeys.GameData_Current_Area, [&] { SetCurrentArea(defaultData->CurrentArea); });
  // If an area is listed twice the first entry wins, as its write makes the key exist.
  for (const AreaTypeState& s : defaultData->areaTypeStates)
    fill(AreaTypeName(s.areaType), [&] { SetAreaState(s.areaType, s.areaState); });
}

}  // namespace lumen
