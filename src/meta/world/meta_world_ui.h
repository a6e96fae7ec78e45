#pragma once
// What the house asks of the meta interface. The interface root derives from this and
// publishes itself in `instance` when it wakes; while there is none (a scene without the
// interface, tests) the house skips these calls.
#include "persistence/area_type.h"
#include "persistence/task.h"
#include "platform/core/component.h"
#include "platform/core/instance.h"

namespace lumen {

class MetaWorldUi : public Behaviour {
 public:
  static inline Instance<MetaWorldUi> instance;

  /// Opens the decor option panel for the sub-task with `selectionId` highlighted. A
  /// redecoration (a tap on a decorated item) may be refused while other panels are open.
  virtual void ShowDecorOptionPanel(AreaType areaType, const Task& task, const SubTask& subTask, int decorId,
                                    int selectionId, bool redecor) = 0;
};

}  // namespace lumen
