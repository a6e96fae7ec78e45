#pragma once
// The festival's clock: the end date (the remote configuration's, else the settings asset's, so
// a festival runs without a new build), the days left, and the end check that closes the
// festival when the meta scene starts. "Now" is Clock::Now(), which --now sets.
#include <string>

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/instance.h"

namespace lumen {

class GameData;

class EventTimeManager : public Behaviour {
 public:
  static inline Instance<EventTimeManager> instance;
  /// Days the festival offer adds for its buyer.
  static constexpr int kOfferDays = 7;

  /// Settings asset holding "endDate" ("YYYY-MM-DDTHH:MM:SS", local time).
  std::string settings = "festival.json";
  DateTime startDate;
  /// Until the asset is read: the shipped end, 15 November 2021 00:00.
  DateTime endDate{2021, 11, 15};

  void Construct(GameData* gameData);
  void Awake() override;
  void Start() override;

  /// Whole days from now until the end (truncated toward zero), plus seven for a buyer of the
  /// offer; negative after the end.
  int GetRemainingDays() const;
  /// Whether the festival still runs: not closed by an earlier start and days are left.
  bool IsRunning() const;
  /// The days a label shows: never below 0.
  int DaysToShow() const;
  /// The end date of `settings`; the shipped date when the asset or its field is bad (logged).
  static DateTime ReadEndDate(const std::string& settings);
  /// `remote` when it is a date; else (one error logged when it is not empty) that of `settings`.
  static DateTime ReadEndDate(const std::string& settings, const std::string& remote);

 private:
  Ref<GameData> gameData;
};

}  // namespace lumen
