/*
 * Builds the festival task list anew on each Show. Show filters the catalogue and starts one
 * template load per remaining task; the callback of each load then places, fills and registers its
 * row, so the list fills as templates arrive. Hide cancels the loads still pending but leaves
 * finished rows for the next Show to destroy. The bottom bar is hidden by Show and brought back by
 * Hide.
 */
#include "festival/ui_event_task_popup.h"

#include <fmt/format.h>

#include "festival/decoration_event_handler.h"
#include "festival/event_task_handler.h"
#include "festival/event_time_manager.h"
#include "festival/event_ui_host.h"
#include "festival/ui_event_offer_purchase_popup.h"
#include "festival/ui_event_progressive_task_item.h"
#include "festival/ui_event_task_item_base.h"
#include "persistence/task_type_converter.h"
#include "persistence/task_data.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"

namespace lumen {

LUMEN_COMPONENT(UIEventTaskPopup) {
  t.Base<TemplateLoader>();
  t.Field("eventRemainingDays", &UIEventTaskPopup::eventRemainingDays);
  t.Field("itemContainer", &UIEventTaskPopup::itemContainer);
  t.Inject(&UIEventTaskPopup::Init);
  t.Method("Show", &UIEventTaskPopup::Show);
  t.Method("Hide", &UIEventTaskPopup::Hide);
  t.Method("BackOnClicked", &UIEventTaskPopup::BackOnClicked);
  t.Method("EventOfferButtonClicked", &UIEventTaskPopup::EventOfferButtonClicked);
  t.Method("EventOfferClicked", &UIEventTaskPopup::EventOfferClicked);
}

void UIEventTaskPopup::Init(DecorationEventHandler* decoration, EventTaskHandler* tasks, EventTimeManager* time) {
  decorationEventHandler = decoration;
  eventTaskHandler = tasks;
  eventTimeManager = time;
}

// Placed active so it wakes and publishes itself; hidden until asked for.
void UIEventTaskPopup::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void UIEventTaskPopup::Show() {
  gameObject()->SetActive(true);
  // Old rows go first, since the load callbacks append to taskItems. A Ref may be null here if its
  // row is already gone.
  for (auto& row : taskItems)
    if (UIEventTaskItemBase* r = row.get()) Destroy(r->gameObject());
  taskItems.clear();
  // Without a handler or a catalogue the list stays empty; otherwise only Decor and Single tasks
  // that are not completed get a row.
  if (EventTaskHandler* h = eventTaskHandler.get())
    if (TaskData* data = h->Catalogue())
      for (const Task& task : data->allTasks)
        if ((task.type == TaskType::Decor || task.type == TaskType::Single) && !h->IsTaskCompleted(task.key))
          GenerateTaskItem(task);
  if (Text* t = eventRemainingDays.get())
    t->SetText(fmt::format("{} days", eventTimeManager ? eventTimeManager->DaysToShow() : 0));
  if (EventUiHost* host = EventUiHost::instance) host->HideBottomBar();
}

void UIEventTaskPopup::GenerateTaskItem(const Task& task) {
  const std::string key = fmt::format("Event{}Item", TaskTypeConverter::GetTaskItemName(TaskTypeConverter::GetTaskItem(task)));
  // The popup may be destroyed before the load finishes, so the callback holds a Ref it can test
  // instead of a bare this.
  Ref<UIEventTaskPopup> self(this);
  // The catalogue outlives the popup's rows; the row keeps its own copy of the task.
  const Task* record = &task;
  StartCoroutine(LoadTemplate(key, [self, record](GameObject* copy) {
    if (!self || !copy) return;
    UIEventTaskItemBase* row = copy->GetComponent<UIEventTaskItemBase>();
    EventTaskHandler* h = self->eventTaskHandler.get();
    // Without a row component or a handler there is nothing to fill, so the copy is destroyed
    // rather than left loose in the scene.
    if (!row || !h) {
      Destroy(copy);
      return;
    }
    if (Transform* parent = self->itemContainer.get()) copy->transform()->SetParent(parent, false);
    copy->transform()->SetLocalScale({0.95f, 0.95f, 0.95f});
    // Progress is read when the template arrives, not when Show ran, and the decor id is then
    // looked up for that same step.
    const int progress = h->GetProgress(record->key);
    const int decorId = h->GetDecorId(record->key, progress);
    const AreaType area = self->decorationEventHandler ? self->decorationEventHandler->areaType : AreaType::bedroom;
    row->InitItem(area, *record, progress, decorId);
    self->taskItems.emplace_back(row);
    // InitItem does not draw the step toggles or the count. UpdateItem does, and must come second
    // because its total is read from the task InitItem stored.
    if (dynamic_cast<UIEventProgressiveTaskItem*>(row)) row->UpdateItem(progress);
  }));
}

void UIEventTaskPopup::Hide() {
  // Stops pending row loads, so none of them adds a row to a closed list.
  StopAllCoroutines();
  if (EventUiHost* host = EventUiHost::instance) host->ShowBottomBar();
  gameObject()->SetActive(false);
}

void UIEventTaskPopup::BackOnClicked() {
  if (EventUiHost* host = EventUiHost::instance) {
    host->ShowHud();
    host->ShowBottomBar();
  }
}

void UIEventTaskPopup::EventOfferButtonClicked() {
  if (UIEventOfferPurchasePopup* p = UIEventOfferPurchasePopup::instance) p->Show();
}

void UIEventTaskPopup::EventOfferClicked() { UIEventOfferPurchasePopup::BuyOffer(*this); }

}  // namespace lumen
