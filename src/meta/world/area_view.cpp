/*
 * Switches an area's lock overlay on and off, doing nothing when no overlay is assigned, and
 * registers the view's parts and both switches by name for reflection.
 */
#include "meta/world/area_view.h"

#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(AreaView) {
  t.Base<Behaviour>();
  t.Field("locked", &AreaView::locked);
  t.Field("unlocked", &AreaView::unlocked);
  t.Field("center", &AreaView::center);
  t.Method("LockArea", &AreaView::LockArea);
  t.Method("UnlockArea", &AreaView::UnlockArea);
}

void AreaView::LockArea() {
  if (GameObject* o = locked.get()) o->SetActive(true);
}

void AreaView::UnlockArea() {
  if (GameObject* o = locked.get()) o->SetActive(false);
}

}  // namespace lumen
