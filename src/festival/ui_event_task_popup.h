#pragma once
// The festival's task list: one row per task of the event area that is not yet fully festive,
// rebuilt on every opening; also the days left and the way to the festival offer.
#include <vector>

#include "meta/world/template_loader.h"
#include "platform/core/instance.h"

namespace lumen {

class DecorationEventHandler;
class EventTaskHandler;
class EventTimeManager;
class Text;
class UIEventTaskItemBase;
struct Task;

class UIEventTaskPopup : public TemplateLoader {
 public:
  static inline Instance<UIEventTaskPopup> instance;

  Ref<Text> eventRemainingDays;
  Ref<Transform> itemContainer;
  std::vector<Ref<UIEventTaskItemBase>> taskItems;

  void Init(DecorationEventHandler* decorationEventHandler, EventTaskHandler* eventTaskHandler,
            EventTimeManager* eventTimeManager);
  void Awake() override;
  void Show();
  void Hide();
  void BackOnClicked();
  void EventOfferButtonClicked();
  void EventOfferClicked();

 private:
  void GenerateTaskItem(const Task& task);

  Ref<DecorationEventHandler> decorationEventHandler;
  Ref<EventTaskHandler> eventTaskHandler;
  Ref<EventTimeManager> eventTimeManager;
};

}  // namespace lumen
