#pragma once
// The animation triggers of the house's items: each sets the trigger named after its type on
// the animator of the object given, when it has one.
#include "platform/core/component.h"

namespace lumen {

class GameObject;

/// Sets trigger `name` on `obj`'s animator; nothing when it has none.
void SetItemTrigger(GameObject* obj, const char* name);

class DecorItemAnim : public Behaviour {
 public:
  enum class Type { idle = 0, highlight = 1, selected = 2 };
  void PlayAnim(GameObject* obj, Type type);
};

class SingleItemAnim : public Behaviour {
 public:
  enum class Type { idle = 0, selected = 1 };
  void PlayAnim(GameObject* obj, Type type);
};

class BoxCleanItemAnim : public Behaviour {
 public:
  enum class Type { hide = 0 };
  void PlayAnim(GameObject* obj, Type type);
};

}  // namespace lumen
