#pragma once
// A task-book row for a task of several sub-tasks: a step icon per sub-task and "done/all".
#include <vector>

#include "meta/ui/ui_task_item_base.h"

namespace lumen {

class Toggle;

class UIProgressiveTaskItem : public UITaskItemBase {
 public:
  Ref<Text> progressText;
  std::vector<Ref<Toggle>> toggles;
  void UpdateItem(int progress) override;
};

}  // namespace lumen
