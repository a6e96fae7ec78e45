/*
 * Owns the pooled tweens, steps the top-level ones each frame and ends them on request, on a
 * thrown error or when their target is gone. A step turns frame time into a new position for
 * MoveTo, and a sequence moves its own children from there. Ending happens in two stages: End
 * marks a slot dead and queues it, and Reclaim frees it after the step, so code still running on
 * that tween keeps a valid slot. The pool holds children too, while order_ lists top-level tweens
 * in creation order and may carry stale entries until the next step drops them.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <exception>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace lumen {

using tween_detail::SlotState;
using tween_detail::TweenData;

TweenSystem& TweenSystem::Ensure() {
  if (TweenSystem* s = Current()) return *s;
  Engine& engine = Instance<Engine>::Require();
  auto* s = static_cast<TweenSystem*>(engine.AddSystem(std::make_unique<TweenSystem>()));
  cached_ = s;
  cachedEngine_ = &engine;
  return *s;
}

// Returns null without an engine or before the system was added. A failed search is not cached, so
// a system added later is found by the next call.
TweenSystem* TweenSystem::Current() {
  Engine* engine = Instance<Engine>::TryGet();
  if (!engine) return nullptr;
  // Handles call this on every use; the engine's system list is searched only on a change.
  if (engine == cachedEngine_ && cached_) return cached_;
  TweenSystem* s = engine->GetSystem<TweenSystem>();
  if (s) {
    cached_ = s;
    cachedEngine_ = engine;
  }
  return s;
}

TweenSystem::TweenSystem() {
  order_.reserve(256);
  dead_.reserve(256);
}

TweenSystem::~TweenSystem() {
  // Tweens die with their engine without notices: the objects their callbacks would touch
  // are already gone.
  if (cached_ == this) {
    // Cleared only when it points here, so destroying one system cannot wipe the cache of another
    // that has since taken its place.
    cached_ = nullptr;
    cachedEngine_ = nullptr;
  }
}

TweenRef TweenSystem::Allocate() {
  const auto key = pool_.Allocate();
  TweenData& d = Slot(key.index);
  d.state = SlotState::Live;
  d.ease = defaultEase;
  d.createdFrame = Time::frameCount();
  const TweenRef r{key.index, key.serial};
  order_.push_back(r);
  return r;
}

// The stop-on-deactivate count drops here and not in End, so an ended tween still counts until its
// slot is freed. The flag cannot change in between, because SetStopOnDeactivate accepts live
// tweens only.
void TweenSystem::Reclaim() {
  // Index loop: destroying a slot's callbacks runs their captures' destructors, which may end
  // further tweens.
  for (size_t k = 0; k < dead_.size(); ++k) {
    if (Slot(dead_[k]).stopOnDeactivate) --stopOnDeactivate_;
    pool_.Free(dead_[k]);
  }
  dead_.clear();
}

// Stricter than Occupied: a tween that ended this frame still has its serial in the slot, yet
// resolves to null.
tween_detail::TweenData* TweenSystem::Resolve(TweenRef r) {
  TweenData* d = pool_.Get({r.index, r.serial});
  return d && d->live() ? d : nullptr;
}

bool TweenSystem::Alive(TweenRef r) const {
  const TweenData* d = pool_.Get({r.index, r.serial});
  return d && d->live();
}

// Target index 0 means no target was set, and such a tween never counts as having lost one.
bool TweenSystem::TargetGone(const TweenData& d) const {
  return d.target.index != 0 && !ObjectRegistry::Lookup(d.target);
}

// A component matches only tweens aimed at itself, while a game object also matches tweens aimed
// at its components. The target must not be null.
bool TweenSystem::Matches(const TweenData& d, const Object* target, bool targetIsObject) const {
  if (d.target.index == 0) return false;
  if (d.target == target->id()) return true;
  if (!targetIsObject) return false;
  const auto* c = dynamic_cast<const Component*>(ObjectRegistry::Lookup(d.target));
  return c && c->gameObject() == target;
}

Tween TweenSystem::Create(std::unique_ptr<TweenChannel> channel, float duration) {
  if (!channel) {
    Log::Error("tween not created: it has nothing to animate (a null channel)");
    return {};
  }
  const TweenRef r = Allocate();
  TweenData& d = Slot(r.index);
  d.channel = std::move(channel);
  // A negative duration becomes 0, and so does NaN, because std::max returns its first argument
  // when the comparison is false.
  d.duration = std::max(0.0f, duration);
  return Tween(r);
}

Sequence TweenSystem::CreateSequence() {
  const TweenRef r = Allocate();
  TweenData& d = Slot(r.index);
  d.isSequence = true;
  // Replaces the default ease that Allocate set. PlaySequence runs the whole timeline through this
  // ease, so any other would bend the timing of all the children.
  d.ease = Ease::Linear;
  return Sequence(r);
}

// An error ends the tween passed in, and the caller's walk goes on. Children are moved without a
// guard of their own, so a throw from a child's callback reaches the guard of the top-level
// sequence and ends that whole sequence.
template <class F>
void TweenSystem::Guarded(TweenRef r, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Report(r, e.what());
  } catch (...) {
    Report(r, "an exception that is not a std::exception");
  }
}

void TweenSystem::OnTweens(float dt, float unscaledDt) {
  // A callback that steps the system again gets nothing: a nested step would compact order_ and
  // free slots while the outer walk still uses them.
  if (stepping_) return;
  stepping_ = true;
  const int64_t frame = Time::frameCount();
  // Tweens created during the walk are appended past `n` and first move next frame, as do all
  // tweens created in this frame: a tween's time counts from the frame it was made in.
  const size_t n = order_.size();
  for (size_t k = 0; k < n; ++k) {
    const TweenRef r = order_[k];
    if (!Occupied(r)) continue;
    TweenData& d = Slot(r.index);
    if (!d.live() || d.parent.serial != 0 || !d.playing || d.createdFrame == frame)
      continue;
    const float step = d.unscaled ? unscaledDt : dt;
    // At a step of 0 a tween is not even started, so with dt at 0 scaled tweens wait while
    // unscaled ones can still move.
    if (!(step > 0)) continue;
    if (TargetGone(d)) {
      End(r, false);
      continue;
    }
    Guarded(r, [&] { MoveTo(r, d.position + step); });
  }
  // Compacted after the walk so that its indices stay valid. If Reclaim then ends more tweens, End
  // sets the flag again and the next step removes their entries.
  if (orderDirty_) {
    std::erase_if(order_, [this](TweenRef r) {
      if (!Occupied(r)) return true;
      const TweenData& d = Slot(r.index);
      return !d.live() || d.parent.serial != 0;
    });
    orderDirty_ = false;
  }
  Reclaim();
  stepping_ = false;
}

void TweenSystem::OnObjectsDestroyed() {
  if (pool_.size() == 0) return;
  // Scans the pool and not order_, to reach children inside sequences as well. Ending a child
  // leaves its sequence running.
  for (uint32_t i = 1; i < pool_.end(); ++i) {
    const TweenData& d = Slot(i);
    if (d.live() && TargetGone(d)) End({i, pool_.SerialAt(i)}, false);
  }
}

void TweenSystem::SetStopOnDeactivate(TweenRef r, bool on) {
  TweenData* d = Resolve(r);
  // Leaving early when nothing changes keeps the count exact: marking a tween twice adds 1, not 2.
  if (!d || d->stopOnDeactivate == on) return;
  d->stopOnDeactivate = on;
  if (on)
    ++stopOnDeactivate_;
  else
    --stopOnDeactivate_;
}

void TweenSystem::OnObjectDeactivated(GameObject& /*root*/) {
  if (stopOnDeactivate_ == 0) return;
  std::vector<TweenRef> stop;
  for (uint32_t i = 1; i < pool_.end(); ++i) {
    const TweenData& d = Slot(i);
    if (!d.live() || !d.stopOnDeactivate) continue;
    const Object* target = ObjectRegistry::Lookup(d.target);
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    if (!go)
      if (const auto* c = dynamic_cast<const Component*>(target)) go = c->gameObject();
    if (go && !go->activeInHierarchy()) stop.push_back({i, pool_.SerialAt(i)});
  }
  // Killed after the walk: OnKill may start or mark other tweens.
  for (TweenRef r : stop) Kill(r, false);
}

void TweenSystem::Report(TweenRef r, const char* what) {
  Log::Error("tween{}: a callback or value accessor threw: {}; the tween was killed (catch errors inside "
             "tween callbacks)",
             Describe(r), what);
  const TweenData* d = Resolve(r);
  // The callback may have ended its own tween before throwing. Then d is null and End does
  // nothing.
  End(r, d && !TargetGone(*d));
}

// Each part starts with a space, so "tween{}:" reads "tween 'fade' on Door:" with an id and a
// target, and plain "tween:" with neither. It also works for an ended tween until its slot is
// freed.
std::string TweenSystem::Describe(TweenRef r) const {
  if (!Occupied(r)) return {};
  const TweenData& d = Slot(r.index);
  std::string s;
  if (!d.id.empty()) s += " '" + d.id + "'";
  if (const Object* t = d.target.index ? ObjectRegistry::Lookup(d.target) : nullptr) s += " on " + t->GetName();
  return s;
}

void TweenSystem::Fire(TweenRef r, std::function<void()> TweenData::*callback) {
  if (!Occupied(r)) return;
  TweenData& d = Slot(r.index);
  if (!(d.*callback)) return;
  // The callback runs from a local: it may replace itself, or end its tween, while running.
  // Meanwhile the slot holds none, so a re-entrant call of the same notice does nothing.
  std::function<void()> fn = std::move(d.*callback);
  d.*callback = nullptr;
  // Puts the callback back on a throw too, unless the callback installed a successor or the slot
  // no longer holds this tween.
  struct Restore {
    TweenSystem& system;
    TweenData& d;
    TweenRef r;
    std::function<void()> TweenData::*callback;
    std::function<void()>& fn;
    ~Restore() {
      if (system.Occupied(r) && !(d.*callback)) d.*callback = std::move(fn);
    }
  } restore{*this, d, r, callback, fn};
  fn();
}

void TweenSystem::FireKill(TweenRef r) {
  // The tween is over whatever its OnKill does, so an error there is only reported.
  try {
    Fire(r, &TweenData::onKill);
  } catch (const std::exception& e) {
    Log::Error("tween{}: OnKill threw: {} (catch errors inside tween callbacks)", Describe(r), e.what());
  } catch (...) {
    Log::Error("tween{}: OnKill threw (catch errors inside tween callbacks)", Describe(r));
  }
}

// A sequence takes its children with it, and their OnKill runs before its own. A child whose
// target is gone ends without notice even when the sequence gives one.
void TweenSystem::End(TweenRef r, bool notify) {
  TweenData* d = Resolve(r);
  if (!d) return;
  // Marked dead before any notice runs, so an OnKill that kills the same tween again finds it
  // stale and cannot end it twice.
  d->state = SlotState::Dead;
  dead_.push_back(r.index);
  orderDirty_ = true;
  if (d->isSequence)
    for (size_t k = 0; k < d->items.size(); ++k)
      if (d->items[k].child.serial) End(d->items[k].child, notify && !TargetGone(Slot(d->items[k].child.index)));
  if (notify) FireKill(r);
}

// For a child inside a sequence `complete` has no effect; it is simply ended where it stands.
void TweenSystem::Kill(TweenRef r, bool complete) {
  TweenData* d = Resolve(r);
  if (!d) return;
  if (complete && d->parent.serial == 0) {
    Complete(r);
    return;
  }
  End(r, !TargetGone(*d));
}

void TweenSystem::Complete(TweenRef r) {
  TweenData* d = Resolve(r);
  if (!d) return;
  if (d->parent.serial != 0) {
    Log::Error("tween{}: a tween inside a sequence completes with its sequence; complete the sequence instead",
               Describe(r));
    return;
  }
  Guarded(r, [&] { CompleteNow(r); });
}

bool TweenSystem::AddToSequence(TweenRef sequence, tween_detail::SequenceItem item) {
  using Kind = tween_detail::SequenceItem::Kind;
  TweenData* s = Resolve(sequence);
  if (!s) return false;  // a stale handle is ignored
  if (!s->isSequence) {
    Log::Error("tween{}: items can only be added to a sequence", Describe(sequence));
    return false;
  }
  // The position is tested as well because a sequence still in its delay has moved without having
  // started.
  if (s->started || s->position > 0) {
    Log::Error("sequence{}: items can be added only before it starts; build it in the frame it is created",
               Describe(sequence));
    return false;
  }
  const bool needsChild = item.kind == Kind::Append || item.kind == Kind::Join || item.kind == Kind::Insert ||
                          item.kind == Kind::Prepend;
  if (needsChild) {
    TweenData* c = Resolve(item.child);
    const char* refusal = nullptr;
    if (!c) refusal = "the tween to add has ended or was never created";
    else if (item.child == sequence) refusal = "a sequence cannot contain itself";
    else if (c->parent.serial != 0) refusal = "the tween already belongs to a sequence";
    else if (c->started || c->position > 0) refusal = "the tween has started; add tweens in the frame they are created";
    // Climbs from the sequence through its owners. If B is already inside A, adding A to B is
    // refused here; the loop it would form would make Layout recurse without end.
    for (TweenRef p = s->parent; !refusal && p.serial != 0; p = Resolve(p) ? Resolve(p)->parent : TweenRef{})
      if (p == item.child) refusal = "the tween contains this sequence";
    if (refusal) {
      Log::Error("sequence{}: item not added: {}", Describe(sequence), refusal);
      return false;
    }
    c->parent = sequence;
    orderDirty_ = true;
  }
  s->items.push_back(std::move(item));
  // Updates this sequence only. If it is nested, the outer one picks up the new length when its
  // own start lays everything out again.
  Layout(sequence);
  return true;
}

// Takes top-level tweens first, since only they can complete, then matching children left in other
// sequences. Children that end along with a killed sequence are not counted: a matching sequence
// with three matching children adds 1.
int TweenSystem::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  const bool isObject = dynamic_cast<const GameObject*>(target) != nullptr;
  int killed = 0;
  const size_t n = order_.size();
  for (size_t k = 0; k < n; ++k) {
    const TweenRef r = order_[k];
    TweenData* d = Resolve(r);
    if (!d || d->parent.serial != 0 || !Matches(*d, target, isObject)) continue;
    ++killed;
    Kill(r, complete);
  }
  // Inside sequences: the sequence plays on without them.
  for (uint32_t i = 1; i < pool_.end(); ++i) {
    TweenData& d = Slot(i);
    if (!d.live() || d.parent.serial == 0 || !Matches(d, target, isObject)) continue;
    ++killed;
    End({i, pool_.SerialAt(i)}, !TargetGone(d));
  }
  return killed;
}

int TweenSystem::KillId(std::string_view id, bool complete) {
  int killed = 0;
  const size_t n = order_.size();
  for (size_t k = 0; k < n; ++k) {
    const TweenRef r = order_[k];
    TweenData* d = Resolve(r);
    if (!d || d->parent.serial != 0 || d->id != id) continue;
    ++killed;
    Kill(r, complete);
  }
  for (uint32_t i = 1; i < pool_.end(); ++i) {
    TweenData& d = Slot(i);
    if (!d.live() || d.parent.serial == 0 || d.id != id) continue;
    ++killed;
    End({i, pool_.SerialAt(i)}, !TargetGone(d));
  }
  return killed;
}

int TweenSystem::KillAll(bool complete) {
  // Tweens that the notices start meanwhile are appended past `n` and live on.
  int killed = 0;
  const size_t n = order_.size();
  for (size_t k = 0; k < n; ++k) {
    const TweenRef r = order_[k];
    TweenData* d = Resolve(r);
    if (!d || d->parent.serial != 0) continue;
    ++killed;
    Kill(r, complete);
  }
  return killed;
}

// Searches the pool, so paused tweens and children inside sequences count here, unlike in
// TotalPlaying.
bool TweenSystem::IsTweening(const Object* target) const {
  if (!target) return false;
  const bool isObject = dynamic_cast<const GameObject*>(target) != nullptr;
  for (uint32_t i = 1; i < pool_.end(); ++i) {
    const TweenData& d = Slot(i);
    if (d.live() && !TargetGone(d) && Matches(d, target, isObject)) return true;
  }
  return false;
}

bool TweenSystem::IsTweening(std::string_view id) const {
  for (uint32_t i = 1; i < pool_.end(); ++i) {
    const TweenData& d = Slot(i);
    if (d.live() && !TargetGone(d) && d.id == id) return true;
  }
  return false;
}

// Between steps order_ can still list ended tweens and ones since added to a sequence, so each
// entry is checked again. A tween waiting out its delay counts as playing.
int TweenSystem::TotalPlaying() const {
  int playing = 0;
  for (const TweenRef r : order_) {
    if (!Occupied(r)) continue;
    const TweenData& d = Slot(r.index);
    if (d.live() && d.parent.serial == 0 && d.playing && !TargetGone(d)) ++playing;
  }
  return playing;
}

}  // namespace lumen
