#pragma once
// The always-present top panel: remove-ads and the festival's event button with its days.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class FestivalLink;
class GameData;
class GameObject;
class Text;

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

}  // namespace lumen
