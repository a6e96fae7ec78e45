#pragma once
// The player's status: tutorial flags, play count, current area and area states in the save
// file; stars, gems and the festival flags in the preference store, which the level screens
// share.
#include <cstdint>
#include <optional>

#include "persistence/area_type.h"
#include "platform/core/instance.h"
#include "persistence/data_base.h"
#include "persistence/default_game_data.h"

namespace lumen {

class GameData : public DataBase {
 public:
  /// The single instance, set in the creation step.
  static inline Instance<GameData> instance;
  ~GameData() override;

  /// First-run defaults (configuration); may be absent.
  std::optional<DefaultGameData> defaultData;

  /// Creation step: opens the file, then publishes instance.
  void Awake() override;
  /// Start step: applies the defaults on the first run, then counts the visit.
  void Start() override;

  // Save-file values; each write goes to storage at once.
  std::int32_t TutorialStatus() const { return LoadData<std::int32_t>(dataKeys.GameData_TutorialStatus); }
  void SetTutorialStatus(std::int32_t v) { SaveData(dataKeys.GameData_TutorialStatus, v); }
  std::int32_t HelpStatus() const { return LoadData<std::int32_t>(dataKeys.GameData_HelpStatus); }
  void SetHelpStatus(std::int32_t v) { SaveData(dataKeys.GameData_HelpStatus, v); }
  std::int32_t UITutorialStatus() const { return LoadData<std::int32_t>(dataKeys.GameData_UITutorialStatus); }
  void SetUITutorialStatus(std::int32_t v) { SaveData(dataKeys.GameData_UITutorialStatus, v); }
  std::int32_t EventTutorialStatus() const { return LoadData<std::int32_t>(dataKeys.GameData_EventTutorialStatus); }
  void SetEventTutorialStatus(std::int32_t v) { SaveData(dataKeys.GameData_EventTutorialStatus, v); }
  std::int32_t PlayCount() const { return LoadData<std::int32_t>(dataKeys.GameData_Play_Count); }
  void SetPlayCount(std::int32_t v) { SaveData(dataKeys.GameData_Play_Count, v); }
  /// 0 (no area) until the first-run defaults or an unlock set it.
  AreaType CurrentArea() const { return LoadData<AreaType>(dataKeys.GameData_Current_Area); }
  void SetCurrentArea(AreaType v) { SaveData(dataKeys.GameData_Current_Area, v); }

  /// The stars preference, shared with the level complete screen. Absent, it reads as 1000 here
  /// but as 0 on that screen, which reads it directly.
  static constexpr const char* kStarsKey = "stars";
  static constexpr std::int32_t kStarsDefault = 1000;
  static constexpr std::int32_t kStarsDefaultOnLevelComplete = 0;
  /// Stars a won level pays. With the catalogue prices this paces the house: bedroom done
  /// around level 8, entrance 16, kitchen 25 (docs/economy.md).
  static constexpr std::int32_t kLevelStars = 3;

  // Preference-store values ("stars", "gems" 1000; "diwali_event_start" 1; "diwali_event_lock"
  // 0 until written); each write is written out at once.
  std::int32_t Stars() const;
  void SetStars(std::int32_t v);
  std::int32_t Gems() const;
  void SetGems(std::int32_t v);
  std::int32_t DiwaliEventStart() const;
  void SetDiwaliEventStart(std::int32_t v);
  std::int32_t DiwaliEventLock() const;
  void SetDiwaliEventLock(std::int32_t v);

  /// The area's state under its name ("front_lawn"); locked when never written.
  AreaState GetAreaState(AreaType areaType) const { return LoadData<AreaState>(AreaTypeName(areaType)); }
  void SetAreaState(AreaType areaType, AreaState areaState) { SaveData(AreaTypeName(areaType), areaState); }

  /// Writes the statuses, balances, current area and listed area states of `defaultData`.
  void SetDefaultData();

 private:
  /// With the player record lost or moved aside: what the areas' decor records beside it prove
  /// (an area decorated in is unlocked and the latest is the current one; the opening story and
  /// the guidance were seen). Reads those files itself, as the areas may not be awake yet.
  void RebuildFromRecords();
};

}  // namespace lumen
