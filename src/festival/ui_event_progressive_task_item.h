#pragma once
// A festival task-list row for a task of several sub-tasks: a step icon per sub-task and
// "done/all".
#include <vector>

#include "festival/ui_event_task_item_base.h"

namespace lumen {

class Text;
class Toggle;

class UIEventProgressiveTaskItem : public UIEventTaskItemBase {
 public:
  Ref<Text> progressText;
  std::vector<Ref<Toggle>> toggles;

  void UpdateItem(int progress) override;
};

}  // namespace lumen
