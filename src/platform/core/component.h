#pragma once
// Components give objects their behaviour. The engine calls the notifications in this order:
// Awake (first activation), OnEnable, Start (before the first Update), FixedUpdate / Update /
// LateUpdate each frame, OnDisable, OnDestroy. Contact, pointer and pause notices arrive from
// the modules that produce them.
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace lumen {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  std::string GetName() const override;
  /// The registered type of this component (null for unregistered code-only types).
  const TypeInfo* typeInfo() const { return typeInfo_; }

  /// Behaviours can be switched off; plain components are always enabled.
  virtual bool IsBehaviour() const { return false; }
  /// Awake has run.
  bool awoken() const { return awoken_; }

  template <class T>
  T* GetComponent() const;

  // Notifications (all optional).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  /// Called when the owning object's parent changes or its transform is replaced.
  virtual void OnTransformParentChanged() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  friend class TypeRegistry;
  friend class SceneFile;
  friend class Instantiator;
  GameObject* gameObject_ = nullptr;
  const TypeInfo* typeInfo_ = nullptr;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
};

/// A component with an enabled switch, frame notifications, timed routines and named delayed
/// calls. Everything game code writes derives from it.
class Behaviour : public Component {
 public:
  ~Behaviour() override;
  bool IsBehaviour() const override { return true; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  /// Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

  /// Starts a routine owned by this component. Refused (logged, null handle) while the
  /// object is inactive or destroyed.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine c);
  void StopAllCoroutines();

  /// Calls the registered method `method` of this component after `delay` seconds of game time.
  void Invoke(std::string_view method, float delay);
  /// As Invoke, then every `rate` seconds.
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

 private:
  friend class Engine;
  friend class SceneFile;
  friend class Instantiator;
  bool enabled_ = true;
  bool started_ = false;
  int32_t updateIndex_ = -1;  // place in the engine's update list, -1 when not in it
};

}  // namespace lumen
