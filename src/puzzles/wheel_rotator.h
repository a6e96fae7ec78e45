#pragma once
// A wheel that turns while its rotation is enabled.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

class GameObject;

/// A wheel that turns `speed` degrees per physics step while rotation is enabled.
class WheelRotator : public Behaviour {
 public:
  Ref<GameObject> wheelToRotate;
  float speed = 2;
  bool isRotationEnabled = false;

  void Awake() override { OnCreate(); }
  void Start() override { OnStart(); }
  void FixedUpdate() override;
  virtual void OnCreate() {}
  virtual void OnStart() {}
};

}  // namespace lumen
