#pragma once
// Waste lying about until the area's broom-clean sub-task sweeps it away. Starts hidden when
// the area was swept before.
#include "persistence/area_type.h"
#include "meta/events/broker_event.h"
#include "platform/core/component.h"

namespace lumen {

class Area;

class WasteItem : public Behaviour {
 public:
  AreaType areaType{};
  ~WasteItem() override;
  void OnEnable() override;
  void OnDisable() override;
  void InitItem(Area* area);
  void OnBroomCleanHandler(AreaType area);
  void DisableItem();

 private:
  Subscription broomClean_;
};

}  // namespace lumen
