#pragma once
// A heap of clutter that a box-clean sub-task packs away: the box appears, 3 s later the
// clutter goes, 1 s later the box plays "hide", and 1.2 s after that the heap is gone. A heap
// whose sub-task is saved as done starts hidden; one still to do stays until its clean-up.
#include <string>
#include <vector>

#include "persistence/area_type.h"
#include "meta/events/broker_event.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"

namespace lumen {

class Area;
class WasteItem;

class BoxCleanItem : public Behaviour {
 public:
  std::string taskKey;
  std::string key;
  Vector3 pos;
  Ref<WasteItem> wasteItem;
  Ref<GameObject> box;
  std::vector<Ref<Transform>> cleanupItems;
  std::vector<Ref<Transform>> boxes;
  AreaType areaType{};

  ~BoxCleanItem() override;
  void OnEnable() override;
  void OnDisable() override;
  void InitItem(Area* area);
  void SetItem(Area* area);
  void OnBoxCleanHandler(AreaType area, const std::string& subTaskKey);
  void CleanAndPackItems();
  Routine BoxAnim();

 private:
  Subscription boxClean_;
};

}  // namespace lumen
