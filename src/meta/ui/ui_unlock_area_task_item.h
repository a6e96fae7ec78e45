#pragma once
// The task-book row that unlocks the next area; it leaves the book once started.
#include "meta/ui/ui_task_item_base.h"

namespace lumen {

class UIUnlockAreaTaskItem : public UITaskItemBase {
 public:
  void ActionClicked() override;
};

}  // namespace lumen
