#pragma once
// Opens the festival for the player: once the entrance is unlocked (found at the scene's start
// or when an unlock-area sub-task starts) it sets the lock flag and, the first time, shows the
// event button and the festival tutorial, while the festival still runs. It is the festival's
// side of the link the house and its interface reach it through.
#include "persistence/area_type.h"
#include "persistence/task.h"
#include "meta/world/festival_link.h"
#include "meta/events/broker_event.h"
#include "platform/core/instance.h"

namespace lumen {

class EventAreaThumbsLoader;
class GameData;

class DecorationEventHandler : public FestivalLink {
 public:
  static inline Instance<DecorationEventHandler> instance;
  /// Seconds after the start before the entrance is checked.
  static constexpr float kUnlockCheckDelay = 0.1f;

  /// The event area: its decorations offer the festive look.
  AreaType areaType = AreaType::bedroom;

  ~DecorationEventHandler() override;
  void Construct(EventAreaThumbsLoader* eventAreaThumbsLoader, GameData* gameData);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void DoTaskHandler(AreaType areaType, const Task& task, const SubTask& subTask, int selectionId, bool redecor);

  std::optional<AreaType> FestiveArea() const override { return areaType; }
  std::optional<Clock> ReadClock() const override;
  void ShowTaskPopup() override;
  void ShowLockPopup() override;

 private:
  void UnlockEvent();

  Ref<EventAreaThumbsLoader> eventAreaThumbsLoader;
  Ref<GameData> gameData;
  Subscription doTask_;
};

}  // namespace lumen
