/*
 * Redraws a multi-step row on top of the base row: a toggle per step and a count, both derived
 * from the progress passed in.
 */
#include "festival/ui_event_progressive_task_item.h"

#include <fmt/format.h>

#include "platform/core/reflection.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace lumen {

LUMEN_COMPONENT(UIEventProgressiveTaskItem) {
  t.Base<UIEventTaskItemBase>();
  t.Field("progressText", &UIEventProgressiveTaskItem::progressText);
  t.Field("toggles", &UIEventProgressiveTaskItem::toggles);
}

void UIEventProgressiveTaskItem::UpdateItem(int p) {
  UIEventTaskItemBase::UpdateItem(p);
  // Steps below p are on: p = 2 with three toggles gives on, on, off. They are set without
  // notifying, so toggle listeners do not fire.
  for (size_t i = 0; i < toggles.size(); ++i)
    if (Toggle* t = toggles[i].get()) t->SetIsOnWithoutNotify(static_cast<int>(i) < p);
  if (Text* t = progressText.get()) t->SetText(fmt::format("{}/{}", p, TaskLenght()));
}

}  // namespace lumen
