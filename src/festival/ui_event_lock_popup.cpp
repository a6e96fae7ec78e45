/*
 * Tells the player how many tasks still stand before the event. Show recounts before it makes the
 * popup visible, so each opening has current numbers, but an open popup does not follow later
 * changes. The count joins the catalogue's to-do list with the tasks already assigned.
 */
#include "festival/ui_event_lock_popup.h"

#include <fmt/format.h>

#include "festival/event_task_handler.h"
#include "persistence/assigned_task_data.h"
#include "persistence/task_data.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumen {

LUMEN_COMPONENT(UIEventLockPopup) {
  t.Base<Behaviour>();
  t.Field("description", &UIEventLockPopup::description);
  t.Field("progress", &UIEventLockPopup::progress);
  t.Inject(&UIEventLockPopup::Init);
  t.Method("Show", &UIEventLockPopup::Show);
  t.Method("Hide", &UIEventLockPopup::Hide);
}

void UIEventLockPopup::Init(AssignedTaskData* data) { assignedTaskData = data; }

// Placed active so it wakes and publishes itself; hidden until asked for.
void UIEventLockPopup::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void UIEventLockPopup::Show() {
  SetPopup();
  gameObject()->SetActive(true);
}

void UIEventLockPopup::SetPopup() {
  int remaining = 0, total = 0;
  // The lists are read as they stand, without asking the handler to load the catalogue. With no
  // handler or catalogue both counts stay 0.
  if (EventTaskHandler* h = EventTaskHandler::instance)
    if (TaskData* t = h->taskData.get()) {
      remaining = static_cast<int>(t->toDoTasks.size());
      total = static_cast<int>(t->allTasks.size());
    }
  // Assigned tasks are still unfinished, so they count too: 5 to do and 1 assigned out of 8 give 6
  // remaining and a bar of 1 - 6/8 = 0.25.
  if (AssignedTaskData* a = assignedTaskData.get()) remaining += static_cast<int>(a->assignedTasks.size());
  if (Text* d = description.get())
    d->SetText(remaining == 1 ? fmt::format("Complete {} more task to unlock the Diwali Event.", remaining)
                              : fmt::format("Complete {} more tasks to unlock the Diwali Event.", remaining));
  // An empty catalogue would divide by zero: the bar then shows nothing done.
  if (Image* p = progress.get())
    p->SetFillAmount(total > 0 ? 1.0f - static_cast<float>(remaining) / static_cast<float>(total) : 0.0f);
}

void UIEventLockPopup::Hide() { gameObject()->SetActive(false); }

}  // namespace lumen
