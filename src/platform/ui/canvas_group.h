#pragma once
// Alpha, interactivity and raycast blocking for a whole subtree. Values multiply (alpha) or
// combine (flags) with the groups above unless `ignoreParentGroups`.
#include "platform/core/component.h"

namespace lumen {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  /// What every enabled group on `object` and its ancestors does to it.
  static Effect EffectOn(const GameObject* object);
};

}  // namespace lumen
