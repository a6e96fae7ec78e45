#pragma once
// A dust sheet over furniture, until the area's cover-remove sub-task: then, 1 s later, it
// fades out over 0.5 s and is hidden. Starts hidden when the area was uncovered before.
#include "persistence/area_type.h"
#include "meta/events/broker_event.h"
#include "platform/core/component.h"

namespace lumen {

class Area;

class DustCover : public Behaviour {
 public:
  AreaType areaType{};
  ~DustCover() override;
  void OnEnable() override;
  void OnDisable() override;
  void InitItem(Area* area);
  void OnDustCoverRemoveHandler(AreaType area);
  void DisableItem();

 private:
  Subscription dustCoverRemove_;
};

}  // namespace lumen
