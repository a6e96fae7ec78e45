/*
 * Turns each queued pointer event into hover, press, click and drag notices. Handle hit-tests the
 * event's position, widgets first and then the world, updates the pointer's stored state and lets
 * SetHover report a change of object before it acts on down, move or up. What a down event records
 * in that state decides who later gets the drag, up and click. State is kept per pointer id, so
 * several fingers can press and drag independently.
 */
#include "platform/interaction/event_system.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/input/world_pointer_targets.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_tree.h"

namespace lumen {

// The initializer saves the old current_ before the body replaces it, so the destructor can hand
// control back to the earlier system.
EventSystem::EventSystem() : previous_(current_) { current_ = this; }
EventSystem::~EventSystem() {
  if (current_ == this) current_ = previous_;
}

bool EventSystem::Accepts(const Component* c) {
  // A component that is not a Behaviour has no active state to test here, so it is accepted.
  return !c->IsBehaviour() || static_cast<const Behaviour*>(c)->isActiveAndEnabled();
}

PointerHit EventSystem::RaycastWorld(Vector2 p) {
  auto cams = Camera::allCameras();
  // Cameras are tried from the last to the first; one whose viewport misses the point, or that
  // finds no object there, lets the next one try.
  for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
    Camera* cam = *it;
    if (!cam->pixelRect().Contains(p)) continue;
    Vector3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
    if (auto hit = WorldPointerTargets::Topmost(w.xy(), cam->cullingMask))
      return PointerHit{hit->object, false, cam, Vector3{hit->point.x, hit->point.y, 0}};
  }
  return {};
}

PointerHit EventSystem::Raycast(Vector2 p) {
  auto widgets = UiTree::RaycastAll(p);
  if (!widgets.empty()) return PointerHit{widgets.front()->gameObject(), true, nullptr, Vector3{p.x, p.y, 0}};
  return RaycastWorld(p);
}

bool EventSystem::IsPointerOverGameObject(int id) const {
  auto it = overWidget_.find(id);
  return it != overWidget_.end() && it->second;
}

const PointerEventData* EventSystem::PointerData(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::OnInput() {
  const auto& events = PointerInput::frameEvents();
  if (events.empty()) return;
  Canvas::ForceUpdateCanvases();  // hit tests see this frame's layout
  // Handlers run game code during the loop, so it walks a copy and not the list owned by
  // PointerInput.
  auto copy = events;
  for (const auto& e : copy) Handle(e);
}

void EventSystem::SetHover(PointerEventData& d, GameObject* now) {
  GameObject* before = d.pointerEnter.get();
  // The hit objects are compared, not their handlers: moving between two children of one handling
  // parent sends that parent an exit and then an enter.
  if (before == now) return;
  if (before) ExecuteHierarchy<PointerExitHandler>(before, [&](PointerExitHandler& h) { h.OnPointerExit(d); });
  d.pointerEnter = now;
  if (now) ExecuteHierarchy<PointerEnterHandler>(now, [&](PointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void EventSystem::Handle(const PointerEvent& e) {
  // Creates the state on a pointer's first event. References into a std::map stay valid when other
  // ids are added.
  PointerEventData& d = pointers_[e.id];
  d.pointerId = e.id;
  d.delta = e.position - d.position;
  d.position = e.position;
  d.used = false;
  PointerHit hit = Raycast(e.position);
  overWidget_[e.id] = hit.isWidget;
  if (hit.object) d.worldPosition = hit.worldPosition;
  if (!hit.isWidget) d.pressEventCamera = hit.camera;
  SetHover(d, hit.object);

  if (e.action == PointerAction::Down) {
    d.pressPosition = e.position;
    d.dragging = false;
    d.clickTime = Time::unscaledTime();
    GameObject* press = ExecuteHierarchy<PointerDownHandler>(hit.object, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
    // With no down handler, the object that could take a click becomes the press, so that the
    // release can match it.
    if (!press) press = FindHandler<PointerClickHandler>(hit.object);
    d.pointerPress = press;
    d.pointerDrag = FindHandler<DragHandler>(hit.object);
    if (!d.pointerDrag) d.pointerDrag = FindHandler<BeginDragHandler>(hit.object);
    clickEligible_[e.id] = true;
    // The selected element is the widget pressed (by object); a press off the interface clears it.
    selected_ = hit.isWidget ? (press && press->GetComponent<Graphic>() ? press : hit.object) : nullptr;
    return;
  }

  if (e.action == PointerAction::Move) {
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;  // hovering, or pressed on nothing draggable
    // With a threshold of 10, a press at (100, 100) moved to (106, 108) has travelled exactly 10
    // and starts a drag; (106, 107) is about 9.2 and does not.
    if (!d.dragging && (e.position - d.pressPosition).magnitude() >= dragThreshold) {
      d.dragging = true;
      clickEligible_[e.id] = false;
      ExecuteHierarchy<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    // The target is read again because OnBeginDrag may have destroyed it. The move that starts a
    // drag also delivers its first OnDrag.
    if (d.dragging && (drag = d.pointerDrag.get()))
      ExecuteHierarchy<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(d); });
    return;
  }

  // Up.
  if (GameObject* press = d.pointerPress.get())
    ExecuteHierarchy<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* clickTarget = FindHandler<PointerClickHandler>(hit.object);
  // A click needs the release to resolve to the very object that took the press, with no drag
  // begun in between.
  if (clickEligible_[e.id] && clickTarget && clickTarget == d.pointerPress.get())
    ExecuteHierarchy<PointerClickHandler>(clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(d); });
  if (d.dragging)
    if (GameObject* drag = d.pointerDrag.get())
      ExecuteHierarchy<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(d); });
  d.dragging = false;
  // Cleared only after the up, click and end-drag notices, whose handlers can still read both
  // objects.
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  clickEligible_[e.id] = false;
  // A finger leaves the screen: nothing stays under it. The mouse keeps hovering.
  if (e.id != 0) SetHover(d, nullptr);
}

}  // namespace lumen
