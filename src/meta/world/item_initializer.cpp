/*
 * Passes an area's set-up to the item component on the same object, trying decor, single and
 * box-clean in turn; an object with none of them is left alone.
 */
#include "meta/world/item_initializer.h"

#include "meta/world/box_clean_item.h"
#include "meta/world/decor_item.h"
#include "meta/world/single_item.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(ItemInitializer) { t.Base<Behaviour>(); }

void ItemInitializer::InitItem(Area* area) {
  if (auto* d = GetComponent<DecorItem>()) return d->InitItem(area);
  if (auto* s = GetComponent<SingleItem>()) return s->InitItem(area);
  if (auto* b = GetComponent<BoxCleanItem>()) return b->InitItem(area);
}

}  // namespace lumen
