#pragma once
// The frame loop and the lifecycle bookkeeping behind every object. One Engine exists at a time
// (the app's, or a test's); code reaches it through Instance<Engine> and the static facades.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/instance.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace lumen {

class Behaviour;
class Component;
class GameObject;
class Scene;
class SceneManager;
class Object;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;


  /// One frame of `realDelta` seconds of wall time (headless: always 1/60).
  void Step(double realDelta);
  /// Steps `n` frames of the fixed headless length.
  void StepFrames(int n);
  /// Steps frames until `seconds` of game time have passed (at least one frame).
  void StepSeconds(double seconds);
  static constexpr double kHeadlessFrame = 1.0 / 60.0;
  /// Longest frame the game simulates; a longer stall (debugger, swapped out) is cut to this.
  static constexpr double kMaxFrame = 0.1;

  /// Sends the app pause (true) or resume (false) notice to systems and every active component.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }

  /// Systems are owned by the engine and run in the order added.
  EngineSystem* AddSystem(std::unique_ptr<EngineSystem> system);
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* p = dynamic_cast<T*>(s.get())) return p;
    return nullptr;
  }

  RoutineScheduler& routines() { return routines_; }
  /// The second scheduler: routines not tied to any object (see DetachedRoutines).
  RoutineScheduler& detachedRoutines() { return detached_; }
  SceneManager& scenes() { return *scenes_; }

  /// Runs `fn` once at the next safe point of this frame's update step.
  void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
  /// Runs at the start of every frame with the frame's wall-time length (clock, dispatcher).
  void AddFrameStartHook(std::function<void(double)> hook) { frameStartHooks_.push_back(std::move(hook)); }

  // Lifecycle bookkeeping used by GameObject, Behaviour and the scene loader.
  void OnActivated(GameObject* root);
  void OnDeactivated(GameObject* root);
  void ComponentEnabled(Component* c);
  void ComponentDisabled(Component* c, bool objectDeactivated);
  void RemoveFromUpdate(Behaviour* b);
  void Wake(Component* c);
  void QueueDestroy(Object* object);
  void DestroyAfter(Object* object, float delay);
  /// Carries out every pending destruction now (end of frame; also the scene unloader).
  void FlushDestroyed();
  /// Ends what a destroyed behaviour started: updates, routines and named delayed calls. Destroy
  /// calls it for each behaviour it marks and then tells the systems (tweens stop there).
  void ReleaseDestroyed(Behaviour* b);
  size_t updatableCount() const { return update_.size(); }

 private:
  void RunStarts();
  void Deactivate(GameObject* go);
  void RunDeferred();
  void CompactUpdateList();
  template <class F>
  void ForEachUpdatable(F&& f);
  template <class F>
  void ForEachSystem(F&& f);

  // The running engine, for Instance<Engine>.
  friend class Instance<Engine>;
  static Engine* FindInstance(bool) { return current_; }
  static constexpr const char* kMissingInstanceHint =
      "create an Engine first (tests: derive the fixture from EngineTest, or hold a lumen::Engine for the test's "
      "length)";
  static inline Engine* current_ = nullptr;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  RoutineScheduler routines_{"routines"};
  RoutineScheduler detached_{"detached"};
  std::unique_ptr<SceneManager> scenes_;

  std::vector<Behaviour*> update_;   // enabled behaviours on active objects; null = removed
  bool updateHoles_ = false;
  struct Pending {
    Behaviour* behaviour;
    ObjectId id;
  };
  std::vector<Pending> starts_;  // behaviours waiting for Start
  std::vector<ObjectId> destroyQueue_;  // looked up again when carried out
  struct DelayedDestroy {
    ObjectId id;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::function<void(double)>> frameStartHooks_;
  Engine* previous_ = nullptr;
  std::vector<std::function<void()>> deferred_;
  double fixedAccumulator_ = 0;
  bool paused_ = false;
};

}  // namespace lumen
