/*
 * Fills one task row and turns a tap on it into a festival task event. InitItem stores the task,
 * its area, the progress and the decor id, and ActionClicked reads them back later. A row that was
 * not filled has no sub-tasks, so a tap on it does nothing.
 */
#include "festival/ui_event_task_item_base.h"

#include <fmt/format.h>

#include "festival/event_area_manager.h"
#include "festival/event_task_handler.h"
#include "festival/ui_event_task_popup.h"
#include "meta/events/event_broker.h"
#include "platform/core/reflection.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumen {

LUMEN_COMPONENT(UIEventTaskItemBase) {
  t.Base<Behaviour>();
  t.Field("icon", &UIEventTaskItemBase::icon);
  t.Field("description", &UIEventTaskItemBase::description);
  t.Field("gemTxt", &UIEventTaskItemBase::gemTxt);
  t.Field("gemImg", &UIEventTaskItemBase::gemImg);
  t.Field("action", &UIEventTaskItemBase::action);
  t.Field("progress", &UIEventTaskItemBase::progress);
  t.Field("decorId", &UIEventTaskItemBase::decorId);
  t.Field("areaType", &UIEventTaskItemBase::areaType);
}

void UIEventTaskItemBase::Start() {
  // Keeps a repeated Start from adding a second listener, which would run ActionClicked twice per
  // tap.
  if (listening_) return;
  if (Button* b = action.get()) b->onClick.AddListener(this, [this] { ActionClicked(); });
  listening_ = true;
}

void UIEventTaskItemBase::InitItem(AreaType area, const Task& t, int p, int decor) {
  areaType = area;
  task = t;
  progress = p;
  decorId = decor;
  if (Image* i = icon.get())
    if (EventAreaManager* m = EventAreaManager::instance) i->SetSprite(EventAreaManager::SpriteKey(m->GetPopupThumb(TrimKey(t.key))));
  if (Text* d = description.get()) d->SetText(t.eventDesc);
  // The price is that of the next step: with three sub-tasks, p = 1 shows subTasks[1].gems, while
  // p = 3 or a negative p blanks the text.
  if (Text* g = gemTxt.get())
    g->SetText(p >= 0 && p < TaskLenght() ? fmt::format("{}", t.subTasks[p].gems) : std::string());
}

void UIEventTaskItemBase::UpdateItem(int p) { progress = p; }

void UIEventTaskItemBase::ActionClicked() {
  // A fully festive task is never listed; guard the index all the same.
  if (progress < 0 || progress >= TaskLenght()) return;
  // The list closes before the raise because handlers run synchronously inside it. Hide destroys
  // no rows, so task and progress are still readable on the next line.
  AnimateStarAndHidePopup();
  EventBroker::CallDoEventTask(task.type, areaType, TrimKey(task.key), TrimKey(task.subTasks[progress].key), decorId, true);
}

void UIEventTaskItemBase::AnimateStarAndHidePopup() {
  if (UIEventTaskPopup* p = UIEventTaskPopup::instance) p->Hide();
}

}  // namespace lumen
