#pragma once
// A control that raises onClick when a press is released over it.
#include "platform/ui/selectable.h"
#include "platform/core/widget_event.h"

namespace lumen {

class Button : public Selectable, public PointerClickHandler {
 public:
  WidgetEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  /// Clicks it from code, as a press would (ignored when it takes no input).
  void Press();
};

}  // namespace lumen
