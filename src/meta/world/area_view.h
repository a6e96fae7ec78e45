#pragma once
// The visible parts of an area: the overlay shown while it is locked, the root its items stand
// under (each a direct child named by its sub-task key) and the point the camera centres on.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace lumen {

class AreaView : public Behaviour {
 public:
  Ref<GameObject> locked;
  Ref<GameObject> unlocked;
  Ref<Transform> center;

  Transform* UnlockedTransform() const { return unlocked ? unlocked->transform() : nullptr; }
  /// Shows / hides the lock overlay; the item root stays as it is.
  void LockArea();
  void UnlockArea();
};

}  // namespace lumen
