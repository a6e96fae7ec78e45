#pragma once
// One area of the house. When the scene starts it reads its state: a locked area shows its
// overlay, an unlocked one loads its catalogue and to-do list (and, when current, registers it
// with the task handler and assigner), a completed one only shows its items. Every area sets
// up the items under its root, locked ones included, and saves the options chosen in it to its
// decoration record.
#include "persistence/area_type.h"
#include <string>

#include "meta/events/broker_event.h"
#include "platform/core/component.h"

namespace lumen {

class AreaThumbsLoader;
class AreaView;
class DecorData;
class GameData;
class TaskAssigner;
class TaskData;
class TaskHandler;

class Area : public Behaviour {
 public:
  AreaType areaType = AreaType::bedroom;

  Ref<AreaView> areaView;
  Ref<DecorData> decorData;
  Ref<TaskData> taskData;
  Ref<AreaThumbsLoader> areaThumbsLoader;

  ~Area() override;
  void Construct(GameData* gameData, TaskHandler* taskHandler, TaskAssigner* taskAssigner);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void OnAreaUnlockedHandler(AreaType type);
  /// Saves the choice in the decoration record when it is made in this area.
  void OnTaskDataSavedHandler(AreaType area, const std::string& taskKey, const std::string& subTaskKey,
                              int selectionId, bool redecor);
  void SetState(AreaState state);
  void SetStateLocked();
  void SetSateUnlocked();
  void SetStateCompleted();
  /// Gives this area to every active item set-up component under the item root, in order.
  void InitItems();

 private:
  Subscription areaUnlocked_;
  Subscription taskDataSaved_;
  /// Makes this area's catalogue and decoration record the ones the handler and assigner use.
  void RegisterTaskData();

  Ref<GameData> gameData;
  Ref<TaskHandler> taskHandler;
  Ref<TaskAssigner> taskAssigner;
};

}  // namespace lumen
