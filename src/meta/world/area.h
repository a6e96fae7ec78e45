#pragma once
// One area of the house. When the scene starts it reads its state: a locked area shows its
// overlay, an unlocked one loads its catalogue and to-do list (and, when current, registers it
// with the task handler and assigner), a completed one only shows its items. Every area sets
// up the items under its root, locked ones included.
#include "meta/events/broker_event.h"
#include "meta/tasks/area_type.h"
#include "platform/core/component.h"

namespace lumen {

class AreaThumbsLoader;
class AreaView;
class DecorData;
class GameData;
class TaskData;

class Area : public Behaviour {
 public:
  AreaType areaType = AreaType::bedroom;

  Ref<AreaView> areaView;
  Ref<DecorData> decorData;
  Ref<TaskData> taskData;
  Ref<AreaThumbsLoader> areaThumbsLoader;

  ~Area() override;
  void Construct(GameData* gameData);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void OnAreaUnlockedHandler(AreaType type);
  void SetState(AreaState state);
  void SetStateLocked();
  void SetSateUnlocked();
  void SetStateCompleted();
  /// Gives this area to every active item set-up component under the item root, in order.
  void InitItems();

 private:
  Subscription areaUnlocked_;
  Ref<GameData> gameData;
};

}  // namespace lumen
