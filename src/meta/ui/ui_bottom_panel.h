#pragma once
// The always-present bottom bar: the task book and Play buttons and the waiting-task indicator.
#include "meta/events/broker_event.h"
#include "persistence/task.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class AssignedTaskData;
class GameData;
class RectTransform;
class Text;
class Transform;
class UITaskNotificationArea;

class UIBottomPanel : public Behaviour {
 public:
  Ref<Transform> indicator;
  Ref<Text> level;
  Ref<UITaskNotificationArea> notificationArea;
  Ref<RectTransform> TaskBookBtn;
  Ref<RectTransform> PlayBtn;

  void Init(AssignedTaskData* data, GameData* gameData);
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Show();
  void Hide();
  void AnimButtons();
  void TaskBookOnClick();
  void PlayButtonOnClick();
  void SetIndicator();
  void OnTaskAssignedHandler(const Task& task);

 private:
  void ScheduleIndicator();
  Ref<AssignedTaskData> assignedTaskData;
  Ref<GameData> gameData;
  bool indicatorPending_ = false;
  Subscription taskAssigned_;
};

/// Level start from the meta scene, asked by `from`: load the current level, start it, leave
/// the main menu.
void StartCurrentLevel(const Component& from);

}  // namespace lumen
