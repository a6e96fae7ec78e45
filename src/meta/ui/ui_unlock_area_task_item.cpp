/*
 * Runs the base row action first, then has the current task panel, if there is one, drop this row.
 */
#include "meta/ui/ui_unlock_area_task_item.h"

#include "meta/ui/ui_task_panel.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(UIUnlockAreaTaskItem) { t.Base<UITaskItemBase>(); }

void UIUnlockAreaTaskItem::ActionClicked() {
  UITaskItemBase::ActionClicked();
  if (UITaskPanel* panel = CurrentTaskPanel()) panel->RemoveUnlockAreaTaskItem();
}

}  // namespace lumen
