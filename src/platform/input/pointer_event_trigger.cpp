/*
 * Registers the trigger's eight event lists by name with reflection, on top of the Behaviour base.
 * The strings are the keys a scene file uses, so renaming one breaks the scenes that bind it.
 */
#include "platform/input/pointer_event_trigger.h"

#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(PointerEventTrigger) {
  t.Base<Behaviour>();
  t.Field("onPointerEnter", &PointerEventTrigger::onPointerEnter);
  t.Field("onPointerExit", &PointerEventTrigger::onPointerExit);
  t.Field("onPointerDown", &PointerEventTrigger::onPointerDown);
  t.Field("onPointerUp", &PointerEventTrigger::onPointerUp);
  t.Field("onPointerClick", &PointerEventTrigger::onPointerClick);
  t.Field("onBeginDrag", &PointerEventTrigger::onBeginDrag);
  t.Field("onDrag", &PointerEventTrigger::onDrag);
  t.Field("onEndDrag", &PointerEventTrigger::onEndDrag);
}

}  // namespace lumen
