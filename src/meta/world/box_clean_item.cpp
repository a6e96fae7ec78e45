/*
 * Sets up a heap from the saved record and plays its timed clean-up when a box-clean event names
 * its area and key. InitItem has to run before such an event, because it stores the area type that
 * the handler compares. The clean-up changes only what is shown and writes nothing to the
 * decoration record.
 */
#include "meta/world/box_clean_item.h"

#include "meta/events/event_broker.h"
#include "meta/world/area.h"
#include "meta/world/item_anim.h"
#include "meta/world/waste_item.h"
#include "persistence/decor_data.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(BoxCleanItem) {
  t.Base<Behaviour>();
  t.Field("taskKey", &BoxCleanItem::taskKey);
  t.Field("key", &BoxCleanItem::key);
  t.Field("pos", &BoxCleanItem::pos);
  t.Field("wasteItem", &BoxCleanItem::wasteItem);
  t.Field("box", &BoxCleanItem::box);
  t.Field("cleanupItems", &BoxCleanItem::cleanupItems);
  t.Field("boxes", &BoxCleanItem::boxes);
  t.Method("CleanAndPackItems", &BoxCleanItem::CleanAndPackItems);
}

BoxCleanItem::~BoxCleanItem() = default;

void BoxCleanItem::OnEnable() { boxClean_ = EventBroker::OnBoxClean.Subscribe(this, &BoxCleanItem::OnBoxCleanHandler); }
void BoxCleanItem::OnDisable() { boxClean_.Reset(); }

void BoxCleanItem::InitItem(Area* area) {
  areaType = area->areaType;
  gameObject()->name = key;
  transform()->SetLocalPosition(pos);
  if (WasteItem* w = wasteItem.get()) w->InitItem(area);
  SetItem(area);
}

void BoxCleanItem::SetItem(Area* area) {
  if (GameObject* b = box.get()) b->SetActive(false);
  // Packed away already: the saved progress holds this sub-task.
  const bool done = area->decorData && area->decorData->GetDecorId(taskKey, key) != 0;
  if (done) gameObject()->SetActive(false);
}

void BoxCleanItem::OnBoxCleanHandler(AreaType area, const std::string& subTaskKey) {
  if (area == areaType && subTaskKey == key) CleanAndPackItems();
}

void BoxCleanItem::CleanAndPackItems() { StartCoroutine(BoxAnim()); }

// Counted from the start, the box shows at 0 s, the clutter goes at 3 s, "hide" plays at 4 s and
// the heap is switched off at 5.2 s.
Routine BoxCleanItem::BoxAnim() {
  if (GameObject* b = box.get()) b->SetActive(true);
  co_await WaitForSeconds(3);
  for (auto* list : {&cleanupItems, &boxes})
    for (auto& t : *list)
      if (Transform* tr = t.get()) tr->gameObject()->SetActive(false);
  co_await WaitForSeconds(1);
  if (auto* a = GetComponent<BoxCleanItemAnim>()) a->PlayAnim(box.get(), BoxCleanItemAnim::Type::hide);
  co_await WaitForSeconds(1.2f);
  // This comes last so that the "hide" animation has its 1.2 s before the whole object goes.
  gameObject()->SetActive(false);
}

}  // namespace lumen
