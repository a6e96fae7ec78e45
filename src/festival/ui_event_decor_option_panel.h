/*
 * Declares the panel that holds one sub-task's request, price and widgets while the player
 * decides. Show must run before Cancel or the save, since both act on the fields it fills; Init
 * supplies the collaborators beforehand.
 */
#pragma once
// Opened for one festival sub-task: previews the festive look on the item in the house and
// charges its gem price on save.
#include <string>

#include "persistence/area_type.h"
#include "platform/core/component.h"
#include "platform/core/instance.h"

namespace lumen {

class Button;
class CameraController;
class EventAreaManager;
class EventTaskHandler;
class GameData;
class Image;
class Text;

class UIEventDecorOptionPanel : public Behaviour {
 public:
  static inline Instance<UIEventDecorOptionPanel> instance;

  std::string taskKey;
  std::string subTaskKey;
  // The look to restore on cancel or when gems are short; a completed save replaces it with the
  // festive look.
  int decorId = 0;
  // The look being previewed. It goes out with the preview event, while the save itself writes
  // kFestiveLook.
  int selectionId = 4;
  // Refreshed at each opening; 0 when no task handler is there or the keys are unknown.
  int gems = 0;
  bool redecor = true;
  AreaType areaType = AreaType::bedroom;
  Ref<Button> cancelBtn;
  Ref<Button> saveBtn;
  Ref<Image> thumb;
  Ref<Text> descTxt;
  Ref<Text> gemsTxt;

  void Init(EventAreaManager* eventAreaManager, EventTaskHandler* eventTaskHandler, CameraController* cameraController,
            GameData* gameData);
  void Awake() override;
  void Show(AreaType areaType, const std::string& taskKey, const std::string& subTaskKey, int decorId,
            int selectionId, bool redecor);
  void Cancel();
  void CompleteSubTaskAndSaveData();

 private:
  void SetPanel();
  void HideAndShowPanels();

  Ref<EventAreaManager> eventAreaManager;
  Ref<EventTaskHandler> eventTaskHandler;
  Ref<CameraController> cameraController;
  Ref<GameData> gameData;
};

}  // namespace lumen
