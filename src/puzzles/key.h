#pragma once
// The controls the player taps: pins pulled out of the level, pins that slide between two
// places, wheels (one started by a pin) and the wall button that lowers its wall.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/contact_listener.h"
#include "platform/core/signal.h"
#include "platform/core/widget_event.h"

namespace lumen {

class GameObject;
class SpriteRenderer;
class Transform;

/// Pins act only once the level's opening map view is over.
bool PinsLive();

/// A pin pulled out by a tap.
class Key : public Behaviour {
 public:
  WidgetEvent<> KeyRemoved;
  Ref<Transform> origin, target;
  bool isLocked = false;
  float speed = 1;

  void KeyPressed();
  void SetLockedStatus(bool status) { isLocked = status; }
};

/// A pin that slides back and forth between two places.
class MovableKey : public Behaviour {
 public:
  WidgetEvent<> KeyRemoved;
  Ref<Transform> key, place1, place2, target;
  float moveTime = 1;

  void Awake() override;
  void Move();
  bool isMoving() const { return isMoving_; }

 private:
  bool isMoving_ = false;
};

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

/// A wheel that starts turning the moment its pin starts moving out, and never stops.
class KeyBasedWheel : public WheelRotator {
 public:
  Ref<Key> key;

  void OnCreate() override { isRotationEnabled = false; }
  void OnEnable() override;
  void OnDisable() override;
  void KeyRemoved() { isRotationEnabled = true; }

 private:
  ListenerId keyListener_ = 0;
};

/// A trigger area that lowers its wall when anything enters it.
class WallButton : public Behaviour, public ContactListener {
 public:
  Ref<SpriteRenderer> wallSprite;
  float speed = 1;

  /// The wall sprite's current drawn size.
  Vector2 size() const;
  /// Sets the wall's height, keeping its width and its foot where it stands.
  void Animate(float height);

  void Awake() override;
  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  float fullHeight_ = 0;
  Vector3 footLocal_;  // local position of the wall at full height
};

}  // namespace lumen
