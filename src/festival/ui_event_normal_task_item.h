#pragma once
// A festival task-list row for a task of one sub-task.
#include "festival/ui_event_task_item_base.h"

namespace lumen {

class UIEventNormalTaskItem : public UIEventTaskItemBase {};

}  // namespace lumen
