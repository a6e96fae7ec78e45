#pragma once
// The meta scene's interface root: reaches every panel and popup, owns the star and gem
// operations that keep the HUD in step, and charges a finished sub-task's price.
#include <cstdint>

#include "meta/events/broker_event.h"
#include "meta/world/meta_world_ui.h"
#include "platform/core/instance.h"
#include "platform/core/object.h"

namespace lumen {

class UINotEnoughStarsPopup;
class UICommonPopup;
class UIFreeBearScreen;
class UIMainPanel;
class UIHUDPanel;
class UITaskPanel;
class UIDecorOptionPanel;
class UIHelpPanel;
class UITutorialPanel;
class UIBottomPanel;
class AssignedTaskData;
class GameData;

class UIManager : public MetaWorldUi {
 public:
  static inline Instance<UIManager> instance;

  Ref<UINotEnoughStarsPopup> notEnoughStarsPopup;
  Ref<UICommonPopup> commonPopup;
  Ref<UIFreeBearScreen> freeBearScreen;
  Ref<UIMainPanel> mainPanel;
  Ref<UIHUDPanel> hUDPanel;
  Ref<UITaskPanel> taskPanel;
  Ref<UIDecorOptionPanel> decorOptionPanel;
  Ref<UIHelpPanel> helpPanel;
  Ref<UITutorialPanel> tutorialPanel;
  Ref<UIBottomPanel> bottomPanel;
  /// Price of the sub-task last started from a task row; charged when a sub-task completes.
  std::int32_t StarsToUse = 0;

  void Init(AssignedTaskData* data, GameData* gameData);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

  void AddStar(int star);
  void UseStar(int count);
  void AddGem(int gem);
  void UseGem(int count);
  void ShowPanels();
  void StartDelayed();
  void InitUI();
  void OnSubTaskCompletedHandler(AreaType areaType, const Task& task, const SubTask& subTask, int selectedId);

  // What the house asks of the interface.
  void ShowDecorOptionPanel(AreaType areaType, const Task& task, const SubTask& subTask, int decorId,
                            int selectionId, bool redecor) override;

 private:
  Subscription subTaskCompleted_;
  void AssignFirstTask();
  Ref<AssignedTaskData> assignedTaskData;
  Ref<GameData> gameData;
};

}  // namespace lumen
