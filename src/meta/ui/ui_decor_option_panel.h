#pragma once
// The three looks of one decorated item: tapping one previews it in the house, saving keeps it
// (after a rewarded video for a video option), cancelling puts the old look back.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/area_type.h"
#include "persistence/task.h"
#include "persistence/task_type.h"
#include "meta/events/broker_event.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class AreaManager;
class GameObject;
class Image;
class RectTransform;

class UIDecorOptionPanel;

class UIDecorOptionButton : public Behaviour {
 public:
  std::int32_t optionId = 1;
  DecorOptionType optionType = DecorOptionType::Free;
  Ref<UIDecorOptionPanel> decorOptionPanel;
  Ref<Image> thumb;
  /// One marker per option type, shown on the chosen button only.
  std::vector<Ref<GameObject>> options;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void InitOption(UIDecorOptionPanel* panel, int optionId, DecorOptionType optionType, const std::string& spriteKey);
  void OptionButtonClicked();
  void OnOptionSelectedHandler(AreaType areaType, const std::string& subTaskKey, int selectionId, bool redecor);

 private:
  Subscription optionSelected_;
};

class UIDecorOptionPanel : public Behaviour {
 public:
  std::string taskKey;
  std::string subTaskKey;
  std::int32_t decorId = 0;
  std::int32_t selectionId = 1;
  bool redecor = false;
  std::array<std::int32_t, 3> optionsTypes{};
  AreaType areaType = AreaType::bedroom;
  Task task;
  SubTask subTask;
  DecorOptionType optionType = DecorOptionType::Free;
  Ref<RectTransform> options;
  Ref<RectTransform> cancelButton;
  Ref<RectTransform> saveButton;
  std::vector<Ref<UIDecorOptionButton>> optionButtons;

  void Init(AreaManager* areas);
  void Show(AreaType areaType, const Task& task, const SubTask& subTask, int decorId, int selectionId, bool redecor);
  void Hide();
  void ShowObjects();
  void SetOptionsTypes();
  void SetOptionButtons();
  void SetPanel();
  void SelectOption(int selectionId, DecorOptionType optionType);
  void Cancel();
  void SaveData();
  void CompleteSubTaskAndSaveData();
  void CompleteTask();
  void HideAndShowPanels();

 private:
  Ref<AreaManager> areaManager;
};

}  // namespace lumen
