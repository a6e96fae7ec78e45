#pragma once
// The look of a locked pin: shows the padlocked picture while its pin is locked and the plain
// one once something unlocks it (a scene event calling Key.SetLockedStatus(false)).
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class Key;
class SpriteRenderer;

class PinLock : public Behaviour {
 public:
  Ref<Key> key;
  Ref<SpriteRenderer> sprite;
  std::string lockedSprite = "levels/pin_locked";
  std::string openSprite = "levels/pin";

  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
};

}  // namespace lumen
