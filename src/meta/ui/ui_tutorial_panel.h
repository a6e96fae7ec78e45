#pragma once
// The first-visit guidance overlay: a pointer at the task book, a highlight over the first task
// row, a pointer at play.
#include <string>

#include "persistence/area_type.h"
#include "meta/events/broker_event.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class GameData;
class GameObject;
class RectTransform;

class UITutorialPanel : public Behaviour {
 public:
  Ref<GameObject> taskBook;
  Ref<GameObject> taskItem;
  Ref<GameObject> play;

  void Construct(GameData* gameData);
  void OnEnable() override;
  void OnDisable() override;
  void Show();
  void Hide();
  void ShowTaskBook();
  void HideTaskBook();
  void ShowTaskItem(RectTransform* rect);
  void HideTaskItem();
  void ShowPlay();
  void OnTaskDataSavedHandler(AreaType areaType, const std::string& taskKey, const std::string& subTaskKey,
                              int selectionId, bool redecor);

 private:
  Subscription taskDataSaved_;
  Ref<GameData> gameData;
};

}  // namespace lumen
