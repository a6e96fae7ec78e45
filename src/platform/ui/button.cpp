/*
 * Raises onClick for pointer clicks and for Press alike, after the same AcceptsInput check.
 */
#include "platform/ui/button.h"

#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(Button) {
  t.Base<Selectable>();
  t.Field("onClick", &Button::onClick);
  t.Method("Press", &Button::Press);
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!AcceptsInput()) return;
  onClick.Invoke();
}

}  // namespace lumen
