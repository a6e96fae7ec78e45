/*
 * Passes eight kinds of pointer notice on to parameterless events, so that an object can react
 * without a handler class of its own. The event system finds this component through its handler
 * bases and calls the matching override, which invokes the event and drops the notice's data.
 */
#pragma once
// Binds pointer notices of its object (a widget or a world object) to methods in the scene file:
//   {"type": "PointerEventTrigger", "onPointerEnter": [{"target": "/Dirt", "method": "DirtCleaning.OnPointerEnter"}]}
#include "platform/core/component.h"
#include "platform/input/pointer_event_data.h"
#include "platform/core/widget_event.h"

namespace lumen {

// An enabled trigger counts as a handler for all eight kinds, even where an event has nothing
// bound, so the search for a handler stops here and ancestors do not get the notice.
class PointerEventTrigger : public Behaviour,
                            public PointerEnterHandler,
                            public PointerExitHandler,
                            public PointerDownHandler,
                            public PointerUpHandler,
                            public PointerClickHandler,
                            public BeginDragHandler,
                            public DragHandler,
                            public EndDragHandler {
 public:
  WidgetEvent<> onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;
  WidgetEvent<> onBeginDrag, onDrag, onEndDrag;

  void OnPointerEnter(PointerEventData&) override { onPointerEnter.Invoke(); }
  void OnPointerExit(PointerEventData&) override { onPointerExit.Invoke(); }
  void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
  void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
  void OnPointerClick(PointerEventData&) override { onPointerClick.Invoke(); }
  void OnBeginDrag(PointerEventData&) override { onBeginDrag.Invoke(); }
  void OnDrag(PointerEventData&) override { onDrag.Invoke(); }
  void OnEndDrag(PointerEventData&) override { onEndDrag.Invoke(); }
};

}  // namespace lumen
