#pragma once
// A task-book row for a task of one sub-task.
#include "meta/ui/ui_task_item_base.h"

namespace lumen {

class UINormalTaskItem : public UITaskItemBase {};

}  // namespace lumen
