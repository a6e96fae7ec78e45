/*
 * Moves and zooms the camera and keeps a tap selection, working from the touches PointerInput
 * reports each frame. Update handles the wheel first, then a pinch, which ends the frame's work,
 * and otherwise follows a single press until it lifts. That press is either a pan or a tap,
 * depending on how far it has moved. Zoom changes go through SetZoom and pans through Clamp, so
 * the limits are applied in one place each.
 */
#include "platform/interaction/touch_camera.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/interaction/event_system.h"
#include "platform/input/pointer_input.h"
#include "platform/render/camera.h"
#include "platform/render/rect_codec.h"

namespace lumen {

LUMEN_COMPONENT(TapSelectable) {
  t.Base<Behaviour>();
  t.Field("onSelected", &TapSelectable::onSelected);
  t.Field("onDeselected", &TapSelectable::onDeselected);
}

LUMEN_COMPONENT(TouchCamera) {
  t.Base<Behaviour>();
  t.Field("dragEnabled", &TouchCamera::dragEnabled);
  t.Field("pinchEnabled", &TouchCamera::pinchEnabled);
  t.Field("wheelEnabled", &TouchCamera::wheelEnabled);
  t.Field("tapEnabled", &TouchCamera::tapEnabled);
  t.Field("minZoom", &TouchCamera::minZoom);
  t.Field("maxZoom", &TouchCamera::maxZoom);
  t.Field("wheelStep", &TouchCamera::wheelStep);
  t.Field("tapSlop", &TouchCamera::tapSlop);
  t.Field("bounds", &TouchCamera::bounds);
  t.Method("SetZoom", &TouchCamera::SetZoom);
}

void TouchCamera::Awake() {
  cam_ = GetComponent<Camera>();
  // Without a camera, Update and SetZoom return at once and zoom() gives 0.
  if (!cam_) Log::Error("{}: TouchCamera needs a Camera on the same object", gameObject()->Path());
}

float TouchCamera::zoom() const { return cam_ ? cam_->orthographicSize : 0; }

void TouchCamera::SetZoom(float z) {
  if (!cam_) return;
  // Limits given in the wrong order still work: 12 and 2 clamp to the range 2 to 12.
  float lo = std::min(minZoom, maxZoom), hi = std::max(minZoom, maxZoom);
  cam_->orthographicSize = Mathf::Clamp(z, lo, hi);
}

void TouchCamera::Clamp() {
  // The limits hold the camera's position, not the edges of its view, which can show world beyond
  // them.
  if (bounds.width <= 0 || bounds.height <= 0) return;
  Vector3 p = transform()->position();
  p.x = Mathf::Clamp(p.x, bounds.x, bounds.xMax());
  p.y = Mathf::Clamp(p.y, bounds.y, bounds.yMax());
  transform()->SetPosition(p);
}

void TouchCamera::Pan(Vector2 from, Vector2 to) {
  Vector3 a = cam_->ScreenToWorldPoint({from.x, from.y, 0}), b = cam_->ScreenToWorldPoint({to.x, to.y, 0});
  // The camera moves against the pointer, which keeps the grabbed world point under it: a drag one
  // unit right shifts the camera one unit left. Depth is unchanged.
  transform()->SetPosition(transform()->position() - Vector3{b.x - a.x, b.y - a.y, 0});
  Clamp();
}

void TouchCamera::Select(GameObject* go) {
  GameObject* before = selection_.get();
  if (before == go) return;
  // Stored before the events fire, so a handler that reads selection() sees the new object. The
  // old one is notified first.
  selection_ = go;
  if (before) {
    if (auto* s = before->GetComponent<TapSelectable>()) s->onDeselected.Invoke();
    deselected.Invoke(before);
  }
  if (go) {
    if (auto* s = go->GetComponent<TapSelectable>()) s->onSelected.Invoke();
    selected.Invoke(go);
  }
}

void TouchCamera::Update() {
  if (!cam_) return;
  EventSystem* es = Instance<EventSystem>::TryGet();
  auto overUi = [&](int id) { return es && es->IsPointerOverGameObject(id); };

  // Wheel zoom.
  if (wheelEnabled && PointerInput::mouseScrollDelta() != 0 && !overUi(0))
    SetZoom(zoom() * (1 - wheelStep * PointerInput::mouseScrollDelta()));

  // Two fingers that did not start on the interface pinch.
  std::vector<Touch> fingers;
  for (int i = 0; i < PointerInput::touchCount(); ++i) {
    Touch t = PointerInput::GetTouch(i);
    if (t.phase != TouchPhase::Ended) fingers.push_back(t);
  }
  if (fingers.size() >= 2 && pinchEnabled) {
    float d = (fingers[0].position - fingers[1].position).magnitude();
    // Spreading the fingers from 200 to 300 pixels turns a size of 6 into 6 * 200 / 300 = 4. The
    // first pinch frame only records the distance, having none to compare.
    if (pinching_ && pinchDistance_ > 0 && d > 0) SetZoom(zoom() * pinchDistance_ / d);
    pinchDistance_ = d;
    pinching_ = true;
    press_.moved = true;  // a pinch is never a tap
    return;
  }
  pinching_ = false;

  // One pointer: drag to pan, or tap to select.
  for (int i = 0; i < PointerInput::touchCount(); ++i) {
    Touch t = PointerInput::GetTouch(i);
    // An id below 0 means no press is being followed; further fingers are ignored until the
    // followed one lifts.
    if (t.phase == TouchPhase::Began && press_.id < 0) {
      // Whether the press began over a widget is fixed here, so sliding off the widget later does
      // not start a pan.
      press_ = Press{t.fingerId, t.position, t.position, overUi(t.fingerId), false};
      continue;
    }
    if (t.fingerId != press_.id) continue;
    if (!press_.overUi) {
      // Once set, this stays set: returning to the start does not make the press a tap again.
      if ((t.position - press_.start).magnitude() > tapSlop) press_.moved = true;
      // Panning starts from the previous position, not the press point. With a slop of 10, x going
      // 100, 106, 114 pans only from 106 to 114.
      if (dragEnabled && press_.moved && !(t.position == press_.last)) Pan(press_.last, t.position);
    }
    press_.last = t.position;
    if (t.phase == TouchPhase::Ended) {
      if (tapEnabled && !press_.overUi && !press_.moved) {
        PointerHit hit = EventSystem::RaycastWorld(t.position);
        GameObject* target = nullptr;
        // Climbs to the nearest object with an enabled TapSelectable, so tapping a child selects
        // its parent. If none is found, the null target clears the selection.
        for (GameObject* o = hit.object; o && !target; o = o->parent())
          if (auto* s = o->GetComponent<TapSelectable>(); s && s->isActiveAndEnabled()) target = o;
        Select(target);
      }
      press_ = Press{};
    }
  }
}

}  // namespace lumen
