#pragma once
// The balloon: on its first contact it bursts into the liquid object it carries.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

class Balloon : public Behaviour, public ContactListener {
 public:
  /// What the balloon releases.
  Ref<GameObject> water;
  /// Optional: moved under the released copy.
  Ref<Transform> parent;

  void OnCollisionEnter2D(const Collision2D& c) override;

 private:
  bool used_ = false;
};

}  // namespace lumen
