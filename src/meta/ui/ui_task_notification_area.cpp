/*
 * Shows a short-lived picture for each task assigned while the component is enabled. The event
 * handler starts one coroutine per task, which waits for the thumbnail, loads the row template and
 * passes the image key to the row. Several notifications can be under way at once, as each
 * coroutine holds its own key and deadline.
 */
#include "meta/ui/ui_task_notification_area.h"

#include <functional>

#include "meta/events/event_broker.h"
#include "meta/ui/ui_task_item_base.h"
#include "meta/ui/ui_task_notification_item.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace lumen {

LUMEN_COMPONENT(UITaskNotificationArea) {
  t.Base<TemplateLoader>();
  t.Field("key", &UITaskNotificationArea::key);
  t.Field("itemContainer", &UITaskNotificationArea::itemContainer);
}

void UITaskNotificationArea::OnEnable() {
  taskAssigned_ = EventBroker::OnTaskAssigned.Subscribe(this, &UITaskNotificationArea::OnTaskAssignedHandler);
}
void UITaskNotificationArea::OnDisable() { taskAssigned_.Reset(); }

// Notify takes the key by value because the coroutine outlives this call and the task reference
// may not.
void UITaskNotificationArea::OnTaskAssignedHandler(const Task& task) { StartCoroutine(Notify(task.key)); }

// The house assigns its first task as it starts, while the area's thumbnails are still
// streaming in: the picture is waited for, so the strip never flashes an empty frame.
Routine UITaskNotificationArea::Notify(std::string taskKey) {
  const double giveUpAt = Time::timeAsDouble() + thumbWaitSeconds;
  // Ends the wait when the thumbnail appears or after thumbWaitSeconds, so a picture that never
  // loads cannot hold the coroutine forever.
  std::function<bool()> thumbOrTimeUp = [taskKey, giveUpAt] { return OldTaskThumb(taskKey) || Time::timeAsDouble() >= giveUpAt; };
  co_await WaitUntil(thumbOrTimeUp);
  // Looked up again, since the wait may have ended on the deadline; an empty key then means no
  // picture.
  const std::string spriteKey = SpriteKey(OldTaskThumb(taskKey));
  if (spriteKey.empty()) {
    Log::Error("task notification: no thumbnail for '{}'", taskKey);
    co_return;
  }
  Callback arrived = [this, spriteKey](GameObject* row) {
    row->transform()->SetParent(itemContainer.get(), false);
    row->transform()->SetLocalScale({1, 1, 1});
    if (auto* item = row->GetComponent<UITaskNotificationItem>())
      item->InitItem(spriteKey);
    else
      Destroy(row, 2.0f);
  };
  co_await LoadTemplate(key, arrived);
}

}  // namespace lumen
