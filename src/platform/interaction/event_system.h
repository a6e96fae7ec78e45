#pragma once
// Turns this frame's pointer events into pointer notices. The topmost raycast-target widget
// under the pointer wins (canvas groups that do not block raycasts let it through); with no
// widget hit, the world objects under the pointer are asked, camera by camera from the top.
// A notice goes to the hit object, or to its nearest ancestor with a handler of that kind.
// The selected interface element is the last widget pressed; a press elsewhere clears it.
#include <map>
#include <optional>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/instance.h"
#include "platform/core/game_object.h"
#include "platform/input/pointer_event_data.h"
#include "platform/input/pointer_input.h"

namespace lumen {

class Camera;

struct PointerHit {
  GameObject* object = nullptr;
  bool isWidget = false;
  Camera* camera = nullptr;  // world hits
  Vector3 worldPosition;
};

class EventSystem : public EngineSystem {
 public:
  EventSystem();
  ~EventSystem() override;

  void OnInput() override;

  /// Pixels a pressed pointer must travel before a drag begins.
  float dragThreshold = 10;

  /// What a press at screen point `p` would hit now.
  static PointerHit Raycast(Vector2 p);
  /// World objects only (for code that looks through the interface on purpose).
  static PointerHit RaycastWorld(Vector2 p);

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go) { selected_ = go; }
  /// True while pointer `id` (0: the mouse) is over a widget.
  bool IsPointerOverGameObject(int id = 0) const;
  /// The pointer's state as the notices saw it; null for a pointer that is not known.
  const PointerEventData* PointerData(int id) const;

  /// Sends notice H to the first object from `start` upwards with a handler; returns it.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* start, F&& f) {
    GameObject* target = FindHandler<H>(start);
    if (!target) return nullptr;
    for (const auto& c : target->components()) {
      if (!c->alive() || !Accepts(c.get())) continue;
      if (auto* h = dynamic_cast<H*>(c.get())) f(*h);
    }
    return target;
  }
  template <class H>
  static GameObject* FindHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent()) {
      if (!o->alive()) return nullptr;
      for (const auto& c : o->components())
        if (c->alive() && Accepts(c.get()) && dynamic_cast<H*>(c.get())) return o;
    }
    return nullptr;
  }

 private:
  // The running event system; null when none was added.
  friend class Instance<EventSystem>;
  static EventSystem* FindInstance(bool) { return current_; }
  static bool Accepts(const Component* c);
  void Handle(const PointerEvent& e);
  void SetHover(PointerEventData& d, GameObject* now);

  static inline EventSystem* current_ = nullptr;
  EventSystem* previous_ = nullptr;
  std::map<int, PointerEventData> pointers_;
  std::map<int, bool> overWidget_;
  std::map<int, bool> clickEligible_;
  Ref<GameObject> selected_;
};

}  // namespace lumen
