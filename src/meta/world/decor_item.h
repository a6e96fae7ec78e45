#pragma once
// A piece of the house that a decor sub-task redecorates. Shows its old look until decorated;
// while the player chooses it previews the animated look of the option under the cursor
// (streamed on first use); on confirmation the chosen preview plays "selected" and 8 s later
// the still look of that option replaces the previews. Later starts show the saved look
// directly. It reacts only to events naming its own area and key.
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
class DecorItemAnim;
class DecorItemTouch;
class DustCover;
class ItemLoader;
class WasteItem;

class DecorItem : public Behaviour {
 public:
  static constexpr float kSettleTime = 8;

  std::string taskKey;
  std::string key;
  Vector3 pos;
  Ref<DecorItemTouch> touch;
  Ref<WasteItem> wasteItem;
  std::vector<Ref<DustCover>> dustCovers;
  Ref<GameObject> oldItem;
  Ref<GameObject> newParent;
  Ref<GameObject> plainItem;
  std::vector<Ref<GameObject>> animItems;
  AreaType areaType{};
  int decorId = 0;
  Ref<DecorItemAnim> anim;
  Ref<ItemLoader> itemLoader;

  ~DecorItem() override;
  void OnEnable() override;
  void OnDisable() override;

  void InitItem(Area* area);
  void InitTouch();
  void InitWasteItems(Area* area);
  void InitDustCovers(Area* area);
  /// Shows the still look of option `index` (0: the old look).
  void InitItem(int index);
  void SetTouch(int index);
  /// Shows preview `index` (1-based) and hides the others; 0 hides them all.
  void SelectAnimItem(int index);
  Routine UnloadAnimItems(int selectionId, float delay);

  void OnOptionSelectedHandler(AreaType area, const std::string& subTaskKey, int selectionId, bool redecor);
  void OnOptionHideHandler(AreaType area, const std::string& subTaskKey, int decorId, bool redecor);
  void OnTaskDataSavedHandler(AreaType area, const std::string& taskKey, const std::string& subTaskKey,
                              int selectionId, bool redecor);

  /// Opens the decor option panel on this item's saved look, in redecoration mode. False when
  /// there is nothing to redecorate (undecorated, the festive look, no catalogue entry).
  bool Redecorate();

  /// Whether previews are being streamed now.
  bool loadingPreviews() const { return loading_; }

 private:
  std::vector<Subscription> subscriptions_;
  bool Mine(AreaType area, const std::string& subTaskKey) const { return area == areaType && subTaskKey == key; }
  void PreviewsArrived(std::vector<GameObject*> items);
  void ShowPlain(GameObject* look);
  Ref<Area> area_;
  bool loading_ = false;
  int wanted_ = 0;     // preview the player is on (0 after a cancel)
  int confirmed_ = 0;  // option confirmed while the previews were still streaming
  int previewGeneration_ = 0;  // bumped when the still look settles under previews still streaming
};

/// The tap target of a decorated item; shown only for items decorated before the scene started.
class DecorItemTouch : public Behaviour {
 public:
  Ref<DecorItem> decorItem;
  /// Hidden from creation on, before any item's set-up can show it.
  void Awake() override;
  void EnableTouch();
  void DisableTouch();
  void SetTouch(int decorId);
  void InitItem(DecorItem* item) { decorItem = item; }
  /// The touch control selected the item: its decor option panel opens for a redecoration.
  void OnItemSelected();
  void OnItemDeselected() {}
};

}  // namespace lumen
