/*
 * Draws how far a task of several sub-tasks has come, as step icons and a "done/all" text.
 */
#include "meta/ui/ui_progressive_task_item.h"

#include <fmt/format.h>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace lumen {

LUMEN_COMPONENT(UIProgressiveTaskItem) {
  t.Base<UITaskItemBase>();
  t.Field("progressText", &UIProgressiveTaskItem::progressText);
  t.Field("toggles", &UIProgressiveTaskItem::toggles);
}

void UIProgressiveTaskItem::UpdateItem(int prog) {
  progress = prog;
  // One step icon per sub-task: the template draws the most a task has.
  for (size_t i = 0; i < toggles.size(); ++i)
    if (Toggle* tg = toggles[i].get()) {
      // With 3 sub-tasks and progress 1, icons 0 to 2 are shown, only icon 0 is on, and the text
      // reads "1/3".
      tg->gameObject()->SetActive(static_cast<int>(i) < TaskLenght());
      tg->SetIsOnWithoutNotify(static_cast<int>(i) < progress);
    }
  if (progressText) progressText->SetText(fmt::format("{}/{}", progress, TaskLenght()));
}

}  // namespace lumen
