/*
 * Drives the frame and keeps object lifecycles in step with it. Step advances the clocks, runs
 * systems, behaviours and routines in a fixed order, and ends by carrying out queued destructions.
 * Activation fills the update list and the queue of pending starts, and deactivation empties slots
 * again. Destruction has two phases: QueueDestroy marks objects and stops their work at once,
 * while FlushDestroyed later sends the notices and frees them. Callbacks may change these lists
 * while they are being worked through, so the loops use indexes, swapped-out batches or ids that
 * are looked up again.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/asset_worker.h"
#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_dispatcher.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace lumen {

Engine::Engine() {
  if (current_) Log::Error("a second Engine was created while one is alive; the newest one is used");
  // The destructor puts previous_ back, so engines must end in the reverse order of their
  // creation.
  previous_ = current_;
  current_ = this;
  Time::Reset();
  scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
  // Background threads stop before anything they read goes away: the last engine's end is the
  // program's end, and function-local statics die right after main returns. The service network
  // is a system and joins below.
  if (!previous_) AssetWorker::ShutdownShared();
  // Objects first (their OnDisable/OnDestroy may still use systems), then systems.
  routines_.StopEverything();
  detached_.StopEverything();
  scenes_->UnloadAll();
  FlushDestroyed();
  systems_.clear();
  scenes_.reset();
  // Restored last, because the OnDisable and OnDestroy code run above still reaches this engine
  // through Instance<Engine>.
  current_ = previous_;
}

EngineSystem* Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  systems_.push_back(std::move(system));
  return systems_.back().get();
}

void Engine::StepFrames(int n) {
  for (int i = 0; i < n; ++i) Step(kHeadlessFrame);
}

void Engine::StepSeconds(double seconds) {
  // Counts game time: at a time scale of 0.5, one second takes about 120 frames. The 1e-9 keeps a
  // sum that falls a hair short from costing a whole extra frame.
  double end = Time::timeAsDouble() + seconds - 1e-9;
  do {
    Step(kHeadlessFrame);
  } while (Time::timeAsDouble() < end);
}

template <class F>
void Engine::ForEachSystem(F&& f) {
  // By index: a system may be added from inside another's hook (the first tween of a run).
  for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
}

template <class F>
void Engine::ForEachUpdatable(F&& f) {
  // New behaviours appended during the loop have not started and are skipped.
  const size_t n = update_.size();
  // A callback that enables a behaviour can reallocate update_, hence the index. Null slots are
  // behaviours removed since the last compaction.
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = update_[i];
    if (b && b->started_) f(b);
  }
  // Closing the gaps during the pass would shift entries and make it skip some behaviours.
  CompactUpdateList();
}

void Engine::Step(double realDelta) {
  realDelta = std::clamp(realDelta, 0.0, kMaxFrame);
  const float dt = static_cast<float>(realDelta) * Time::timeScale_;
  ++Time::frameCount_;
  Time::unscaledDeltaTime_ = static_cast<float>(realDelta);
  Time::deltaTime_ = dt;
  Time::time_ += dt;
  Time::unscaledTime_ += realDelta;
  routines_.BeginFrame(Time::frameCount_, Time::time_, Time::unscaledTime_);
  detached_.BeginFrame(Time::frameCount_, Time::time_, Time::unscaledTime_);
  Clock::Advance(realDelta);
  // Continuations that other threads (services, asset worker) handed to the main thread.
  AssetWorker::BeginFrameShared();
  MainThreadDispatcher::RunPending();
  for (auto& hook : frameStartHooks_) hook(realDelta);

  // Scene operations advance; finished loads wake their objects and announce themselves.
  scenes_->Tick();

  // 1. Input.
  ForEachSystem([&](EngineSystem& s) { s.OnInput(); });

  // 2. Fixed steps: FixedUpdate, the simulation, then what the simulation collected.
  fixedAccumulator_ += dt;
  // Read once, so a step length changed inside FixedUpdate applies from the next frame.
  const double fixedDt = Time::fixedDeltaTime_;
  // The remainder carries over. With a step of 0.02 and frames of 1/60, the first frame runs no
  // step and keeps 0.0167; the second reaches 0.0333, runs one and keeps 0.0133. The 1e-9 stops
  // rounding from delaying a step that is due.
  while (fixedAccumulator_ + 1e-9 >= fixedDt) {
    fixedAccumulator_ -= fixedDt;
    Time::fixedTime_ += fixedDt;
    // Behaviours enabled since the last pass, even by the previous fixed step, get Start before
    // their first FixedUpdate.
    RunStarts();
    Time::inFixedStep_ = true;
    ForEachUpdatable([](Behaviour* b) { b->FixedUpdate(); });
    ForEachSystem([&](EngineSystem& s) { s.OnFixedStep(static_cast<float>(fixedDt)); });
    Time::inFixedStep_ = false;
    ForEachSystem([&](EngineSystem& s) { s.OnAfterFixedStep(); });
  }

  // 3. Update, then routines, delayed calls and deferred work.
  RunStarts();
  ForEachUpdatable([](Behaviour* b) { b->Update(); });
  routines_.Tick();
  detached_.Tick();
  RunDeferred();

  // 4. Tweens.
  ForEachSystem([&](EngineSystem& s) { s.OnTweens(dt, static_cast<float>(realDelta)); });

  // 5. LateUpdate and end-of-frame routines.
  ForEachUpdatable([](Behaviour* b) { b->LateUpdate(); });
  routines_.TickEndOfFrame();
  detached_.TickEndOfFrame();

  // 6. Render, then carry out destructions.
  ForEachSystem([&](EngineSystem& s) { s.OnRender(); });
  FlushDestroyed();
  ForEachSystem([&](EngineSystem& s) { s.OnFrameEnd(); });
}

void Engine::SetApplicationPaused(bool paused) {
  paused_ = paused;
  ForEachSystem([&](EngineSystem& s) { s.OnApplicationPause(paused); });
  // Targets are gathered before the first notice goes out, because a handler may destroy
  // components or change the hierarchy. The id lookup below skips those destroyed meanwhile.
  std::vector<std::pair<Component*, ObjectId>> targets;
  for (const auto& scene : scenes_->loadedScenes())
    for (const auto& root : scene->roots())
      for (Component* c : root->GetComponentsInChildren<Component>()) {
        if (c->IsBehaviour() && !static_cast<Behaviour*>(c)->enabled()) continue;
        targets.emplace_back(c, c->id());
      }
  for (auto& [c, id] : targets)
    if (ObjectRegistry::Lookup(id)) c->OnApplicationPause(paused);
}

void Engine::RunStarts() {
  // A Start that enables more behaviours queues them in the emptied list, and the outer loop
  // starts them in the same call.
  while (!starts_.empty()) {
    std::vector<Pending> batch;
    batch.swap(starts_);
    for (const Pending& p : batch) {
      Behaviour* b = p.behaviour;
      // A negative updateIndex_ means the behaviour was disabled before its turn; enabling it
      // later queues it again. One switched off and on again is queued twice, and started_ stops
      // the second Start.
      if (!ObjectRegistry::Lookup(p.id) || b->started_ || b->updateIndex_ < 0) continue;
      // Set before the call, so a Start that switches its own behaviour off and on does not queue
      // another.
      b->started_ = true;
      b->Start();
    }
  }
}

void Engine::CompactUpdateList() {
  if (!updateHoles_) return;
  // Keeps the order of the survivors. In a list of A, null, B, the last moves to slot 1 and its
  // updateIndex_ goes from 2 to 1.
  size_t w = 0;
  for (size_t r = 0; r < update_.size(); ++r) {
    Behaviour* b = update_[r];
    if (!b) continue;
    b->updateIndex_ = static_cast<int32_t>(w);
    update_[w++] = b;
  }
  update_.resize(w);
  updateHoles_ = false;
}

void Engine::Wake(Component* c) {
  // Set before the call, so an Awake that toggles its own enabled switch does not wake the
  // component twice.
  c->awoken_ = true;
  c->Awake();
}

void Engine::ComponentEnabled(Component* c) {
  // An Awake that toggles the switch may already have delivered OnEnable; this keeps OnActivated
  // from sending it again.
  if (c->enabledCalled_) return;
  c->enabledCalled_ = true;
  if (c->IsBehaviour()) {
    auto* b = static_cast<Behaviour*>(c);
    if (b->updateIndex_ < 0) {
      b->updateIndex_ = static_cast<int32_t>(update_.size());
      update_.push_back(b);
    }
    // The id lets RunStarts find out whether the behaviour still lives before it touches the
    // pointer.
    if (!b->started_) starts_.push_back({b, b->id()});
  }
  c->OnEnable();
}

void Engine::RemoveFromUpdate(Behaviour* b) {
  if (b->updateIndex_ < 0) return;
  // Emptied rather than erased, since an update pass may be walking the list at this moment.
  update_[static_cast<size_t>(b->updateIndex_)] = nullptr;
  b->updateIndex_ = -1;
  updateHoles_ = true;
}

void Engine::ComponentDisabled(Component* c, bool objectDeactivated) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  if (c->IsBehaviour()) {
    auto* b = static_cast<Behaviour*>(c);
    RemoveFromUpdate(b);
    // Routines end with their object's activity, not with the component's enabled switch.
    if (objectDeactivated) routines_.StopAll(b);
  }
  c->OnDisable();
}

void Engine::OnActivated(GameObject* go) {
  if (!go->inWorld_ || go->activeInHierarchy_) return;
  if (go->parent_ && !go->parent_->activeInHierarchy_) return;
  if (!go->activeSelf_ || !go->alive()) return;
  // Set before any notice, so a nested activation of the same object returns at the top.
  go->activeInHierarchy_ = true;
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (!go->activeInHierarchy_) return;  // a notice deactivated the object
    if (!c->alive()) continue;
    if (!c->awoken_) Wake(c);
    if (!go->activeInHierarchy_ || !c->alive()) continue;
    // A behaviour that is switched off has still had its Awake by now; only OnEnable waits for the
    // switch.
    if (!c->IsBehaviour() || static_cast<Behaviour*>(c)->enabled_) ComponentEnabled(c);
  }
  std::vector<GameObject*> kids;
  kids.reserve(go->children_.size());
  for (auto& k : go->children_) kids.push_back(k.get());
  for (GameObject* k : kids) {
    if (!go->activeInHierarchy_) return;
    // A notice may have moved a child elsewhere; the copied list still names it, so the parent is
    // checked again.
    if (k->parent_ == go) OnActivated(k);
  }
}

void Engine::OnDeactivated(GameObject* go) {
  if (!go->activeInHierarchy_) return;
  Deactivate(go);
  // Systems hear once, for the root alone. If it is already marked destroyed, QueueDestroy has
  // told them through OnObjectsDestroyed.
  if (go->alive()) ForEachSystem([&](EngineSystem& s) { s.OnObjectDeactivated(*go); });
}

void Engine::Deactivate(GameObject* go) {
  if (!go->activeInHierarchy_) return;
  go->activeInHierarchy_ = false;
  std::vector<GameObject*> kids;
  kids.reserve(go->children_.size());
  for (auto& k : go->children_) kids.push_back(k.get());
  // Children are disabled before this object's own components, the reverse of activation.
  for (GameObject* k : kids)
    if (k->parent_ == go) Deactivate(k);
  for (size_t i = 0; i < go->components_.size(); ++i) ComponentDisabled(go->components_[i].get(), true);
}

namespace {
// Marks a whole subtree without notifying or freeing anything. Components destroyed earlier are
// skipped, and so are not released a second time.
void MarkTree(GameObject* go, Engine& e, std::vector<Behaviour*>& behaviours) {
  for (const auto& c : go->components()) {
    if (!c->alive()) continue;
    if (c->IsBehaviour()) behaviours.push_back(static_cast<Behaviour*>(c.get()));
    ObjectRegistry::MarkDestroyed(c->id());
  }
  ObjectRegistry::MarkDestroyed(go->id());
  for (const auto& k : go->children()) MarkTree(k.get(), e, behaviours);
}
}  // namespace

void Engine::QueueDestroy(Object* object) {
  if (!IsAlive(object)) return;
  std::vector<Behaviour*> behaviours;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    MarkTree(go, *this, behaviours);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c) && c->gameObject() && c->gameObject()->transform() == c) {
      Log::Error("cannot destroy the Transform of {}: destroy the object instead", c->gameObject()->Path());
      return;
    }
    if (c->IsBehaviour()) behaviours.push_back(static_cast<Behaviour*>(c));
    ObjectRegistry::MarkDestroyed(c->id());
  }
  // Nothing may call into a destroyed behaviour again: no updates, routines or delayed calls.
  for (Behaviour* b : behaviours) ReleaseDestroyed(b);
  ForEachSystem([](EngineSystem& s) { s.OnObjectsDestroyed(); });
  // Only the id of the object asked for is queued; its components and children go with it in
  // FlushDestroyed.
  destroyQueue_.push_back(object->id());
}

void Engine::ReleaseDestroyed(Behaviour* b) {
  RemoveFromUpdate(b);
  routines_.StopOwner(b);
}

void Engine::DestroyAfter(Object* object, float delay) {
  if (!IsAlive(object)) return;
  // Even with no delay the object stays alive until the next FlushDestroyed, unlike with
  // QueueDestroy. A negative delay counts as zero.
  double due = Time::timeAsDouble() + std::max(0.0f, delay);
  delayedDestroys_.push_back({object->id(), due});
}

namespace {
// Children hear before their parent, and a component that never woke gets no OnDestroy.
void NotifyDestroyed(GameObject* go) {
  for (const auto& k : go->children()) NotifyDestroyed(k.get());
  for (const auto& c : go->components())
    if (c->awoken()) c->OnDestroy();
}
}  // namespace

void Engine::FlushDestroyed() {
  // Timed destructions that are due join the queue first.
  if (!delayedDestroys_.empty()) {
    std::vector<DelayedDestroy> keep;
    for (auto& d : delayedDestroys_) {
      Object* object = ObjectRegistry::Lookup(d.id);
      if (!object) continue;
      if (d.due <= Time::timeAsDouble())
        QueueDestroy(object);
      else
        keep.push_back(d);
    }
    delayedDestroys_.swap(keep);
  }
  // OnDisable/OnDestroy may destroy more; the queue grows while it is worked through.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    // Already gone when an earlier entry (its object, an ancestor) took it along.
    Object* object = ObjectRegistry::LookupDestroyed(destroyQueue_[i]);
    if (!object) continue;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
      // The whole tree gets OnDisable, then OnDestroy, and is freed only after both, so handlers
      // run while it is still in memory.
      OnDeactivated(go);
      NotifyDestroyed(go);
      std::unique_ptr<GameObject> owned = go->DetachFromOwner();
      owned.reset();
    } else if (auto* c = static_cast<Component*>(object)) {
      ComponentDisabled(c, true);
      if (c->awoken_) c->OnDestroy();
      GameObject* owner = c->gameObject_;
      auto& list = owner->components_;
      auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      // The list holds the owning pointer, so c must not be used after this.
      if (it != list.end()) list.erase(it);
    }
  }
  destroyQueue_.clear();
}

void Engine::RunDeferred() {
  // Work deferred by a deferred function still runs in this frame, so a function must not keep
  // deferring itself without end.
  while (!deferred_.empty()) {
    std::vector<std::function<void()>> batch;
    batch.swap(deferred_);
    for (auto& fn : batch) fn();
  }
}

}  // namespace lumen
