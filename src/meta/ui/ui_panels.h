#pragma once
// Meta HUD: the star and gem counters; the always-present top and bottom panels.
#include <cstdint>

#include "persistence/task.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class Text;
class GameObject;
class RectTransform;
class Transform;
class GameData;
class AssignedTaskData;
class UITaskNotificationArea;

class UIHUDPanel : public Behaviour {
 public:
  Ref<Text> starTxt;
  Ref<Text> gemTxt;
  /// The gem counter's group; shown by the main panel while the festival is open.
  Ref<GameObject> gems;

  void Show();
  void Hide();
  void SetPanel();
  void SetStarText(int value);
  void SetGemText(int value);
};

class FestivalLink;

class UIMainPanel : public Behaviour {
 public:
  Ref<Text> eventRemainingDays;
  Ref<GameObject> removeAds;
  Ref<GameObject> eventOption;

  void Construct(GameData* data, FestivalLink* festival);
  void Show();
  void Hide();
  void SetEventButton();
  void RemoveAdsClicked();
  void EventButtonClicked();
  /// Days left of the festival; set by the festival's clock when it runs.
  int remainingDays = 0;

 private:
  Ref<GameData> gameData;
  Ref<FestivalLink> festival;
};

class UIBottomPanel : public Behaviour {
 public:
  Ref<Transform> indicator;
  Ref<Text> level;
  Ref<UITaskNotificationArea> notificationArea;
  Ref<RectTransform> TaskBookBtn;
  Ref<RectTransform> PlayBtn;

  void Init(AssignedTaskData* data);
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
  bool indicatorPending_ = false;
};

/// Level start from the meta scene, asked by `from`: load the current level, start it, leave
/// the main menu.
void StartCurrentLevel(const Component& from);

}  // namespace lumen
