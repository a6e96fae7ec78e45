#pragma once
// Sets up the item it sits on when its area starts: a decor, single or box-clean item, the
// first the object carries.
#include "platform/core/component.h"

namespace lumen {

class Area;

class ItemInitializer : public Behaviour {
 public:
  void InitItem(Area* area);
};

}  // namespace lumen
