#pragma once
// Streams templates by key and places copies of them. Each load is a routine of the component
// that asked: when its object is disabled or destroyed the load's callback is never called.
#include <functional>
#include <string>
#include <vector>

#include "persistence/area_type.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace lumen {

class GameObject;
class Transform;

/// The transform of `o` as a handle (empty for none): the parent argument of the loads.
Ref<Transform> TransformOf(const Ref<GameObject>& o);

class TemplateLoader : public Behaviour {
 public:
  using Callback = std::function<void(GameObject*)>;
  /// Requests the template `key`; a copy made at the scene root goes to `callback`. Nothing is
  /// called when the key delivers nothing.
  Routine LoadTemplate(std::string key, Callback callback);
};

class ItemLoader : public TemplateLoader {
 public:
  using ListCallback = std::function<void(std::vector<GameObject*>)>;
  /// Loads `key` and places the copy under `parent` at local position 0 and scale 1 before
  /// `callBack` gets it (null when nothing came).
  Routine LoadItem(std::string key, Ref<Transform> parent, Callback callBack);
  /// Loads options 1..childCount of "{area}_{itemKey}_new_{n}_anim" one after the other under
  /// `parent`; `callBack` gets one place per option, in order (null for a failed load).
  Routine LoadItems(AreaType areaType, std::string itemKey, int childCount, Ref<Transform> parent,
                    ListCallback callBack);
};

}  // namespace lumen
