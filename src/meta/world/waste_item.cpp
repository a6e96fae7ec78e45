/*
 * Hides its object when a broom-clean event names its area, or already in InitItem when the decor
 * data records the cleaning. InitItem stores the area the handler compares with, so it must run
 * before events can match. Disabling the component ends its subscription.
 */
#include "meta/world/waste_item.h"

#include "meta/events/event_broker.h"
#include "meta/world/area.h"
#include "persistence/decor_data.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(WasteItem) {
  t.Base<Behaviour>();
  t.Method("DisableItem", &WasteItem::DisableItem);
}

WasteItem::~WasteItem() = default;

void WasteItem::OnEnable() { broomClean_ = EventBroker::OnBroomClean.Subscribe(this, &WasteItem::OnBroomCleanHandler); }
void WasteItem::OnDisable() { broomClean_.Reset(); }

void WasteItem::InitItem(Area* area) {
  areaType = area->areaType;
  if (area->decorData && area->decorData->BroomCleaned) DisableItem();
}

void WasteItem::OnBroomCleanHandler(AreaType area) {
  if (area == areaType) DisableItem();
}

void WasteItem::DisableItem() { gameObject()->SetActive(false); }

}  // namespace lumen
