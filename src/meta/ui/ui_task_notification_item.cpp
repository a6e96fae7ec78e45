/*
 * Shows one picture and destroys its own game object two seconds after InitItem, whether or not an
 * icon is set.
 */
#include "meta/ui/ui_task_notification_item.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/image.h"

namespace lumen {

LUMEN_COMPONENT(UITaskNotificationItem) {
  t.Base<Behaviour>();
  t.Field("icon", &UITaskNotificationItem::icon);
}

void UITaskNotificationItem::InitItem(const std::string& spriteKey) {
  if (icon) icon->SetSprite(spriteKey);
  Destroy(gameObject(), 2.0f);
}

}  // namespace lumen
