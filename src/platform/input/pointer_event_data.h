#pragma once
// What a pointer notice carries, and the notices a component can take. A component receives a
// notice by deriving from the matching handler; the event system sends it to the nearest object
// (the hit object or an ancestor) that has a handler of that kind.
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace lumen {

class GameObject;
class Camera;

struct PointerEventData {
  int pointerId = 0;          // 0 for the mouse and the first touch
  Vector2 position;           // screen pixels, origin bottom-left
  Vector2 delta;              // movement since the last notice, pixels
  Vector2 pressPosition;      // where the pointer went down
  Vector3 worldPosition;      // the hit point in world units (world objects only)
  bool dragging = false;
  float clickTime = 0;
  Ref<GameObject> pointerEnter;   // the object under the pointer
  Ref<GameObject> pointerPress;   // the object that took the press
  Ref<GameObject> pointerDrag;    // the object that takes the drag
  Camera* pressEventCamera = nullptr;  // the camera of a world hit; null for widgets
  /// A handler may set this to stop the notice from reaching ancestors' other handlers.
  bool used = false;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace lumen
