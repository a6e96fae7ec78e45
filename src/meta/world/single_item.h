#pragma once
// An item with exactly one new look, shown when its single sub-task is done: the animated look
// plays "selected", and 6 s later the still look takes its place. After a restart a done item
// starts with the still look.
#include <string>
#include <vector>

#include "persistence/area_type.h"
#include "meta/events/broker_event.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace lumen {

class Area;
class ItemLoader;
class SingleItemAnim;
class SingleItemTouch;
class WasteItem;

class SingleItem : public Behaviour {
 public:
  static constexpr float kSettleTime = 6;

  std::string taskKey;
  std::string key;
  Vector3 pos;
  Ref<SingleItemTouch> touch;
  Ref<WasteItem> wasteItem;
  Ref<GameObject> oldItem;
  Ref<GameObject> newParent;
  Ref<GameObject> animItem;
  AreaType areaType{};
  int decorId = 0;

  ~SingleItem() override;
  void OnEnable() override;
  void OnDisable() override;
  void InitItem(Area* area);
  void OnSingleTaskCompletedHandler(AreaType area, const std::string& subTaskKey);
  /// The festival's panel previews look `selectionId` (its animated look) over the still one.
  void OnOptionSelectedHandler(AreaType area, const std::string& subTaskKey, int selectionId, bool redecor);
  /// The preview is dropped and the still look comes back.
  void OnOptionHideHandler(AreaType area, const std::string& subTaskKey, int decorId, bool redecor);
  /// A redecoration saved for this item (the festival's look 4) replaces the still look.
  void OnTaskDataSavedHandler(AreaType area, const std::string& taskKey, const std::string& subTaskKey,
                              int selectionId, bool redecor);

 private:
  std::vector<Subscription> subscriptions_;
  /// Loads the still look `look` and puts it in place of the one shown.
  void ShowPlain(int look);
  Ref<GameObject> plainItem;
  /// The animated look previewed by the festival's panel, and which look it is.
  Ref<GameObject> previewItem;
  int previewLook_ = 0;
  bool previewWanted_ = false;
  void ShowPreview(bool on);
  Routine Complete();
  Ref<SingleItemAnim> anim;
  Ref<ItemLoader> itemLoader;
};

/// The tap target of a single item; hidden from creation on.
class SingleItemTouch : public Behaviour {
 public:
  Ref<SingleItem> singleItem;
  void Awake() override;
  void InitItem(SingleItem* item) { singleItem = item; }
};

}  // namespace lumen
