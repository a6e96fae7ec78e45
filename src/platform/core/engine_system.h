#pragma once
// Engine modules (physics, tweens, rendering, input, audio) plug into the frame through this
// interface, so the core knows nothing of them. Each hook runs at its place in the frame order.

namespace lumen {

class GameObject;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Frame step 1: input events → pointer and key state and pointer notices.
  virtual void OnInput() {}
  /// Inside each fixed step, after every FixedUpdate: advance the simulation by `dt` seconds.
  virtual void OnFixedStep(float /*dt*/) {}
  /// After each fixed step: deliver what the step collected (contact notices).
  virtual void OnAfterFixedStep() {}
  /// Frame step 4: tweens advance; `dt` scaled, `unscaledDt` not.
  virtual void OnTweens(float /*dt*/, float /*unscaledDt*/) {}
  /// After LateUpdate and end-of-frame routines.
  virtual void OnRender() {}
  /// After pending destructions: flush what must survive a crash (preferences).
  virtual void OnFrameEnd() {}
  /// App pause (true) and resume (false), before components are told.
  virtual void OnApplicationPause(bool /*paused*/) {}
  /// Objects were just destroyed (their handles read null already): stop what runs for them.
  virtual void OnObjectsDestroyed() {}
  /// `root` and its children just left the active hierarchy (it is still alive).
  virtual void OnObjectDeactivated(GameObject& /*root*/) {}
};

}  // namespace lumen
