#pragma once
// The task-book row that offers the free bear for watching a rewarded video.
#include "meta/ui/ui_task_item_base.h"

namespace lumen {

class UIWatchVideoTaskItem : public UITaskItemBase {
 public:
  void ActionClicked() override;
};

}  // namespace lumen
