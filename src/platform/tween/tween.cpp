/*
 * Carries out handle calls by looking the tween up afresh from its ref, so a handle holds no
 * pointer that could dangle. Most setters write straight into the TweenData; Kill, Complete and
 * SetStopOnDeactivate go through the tween system. Setters that shape the timing first ask
 * TimingOpen, which refuses once playback has begun. On a tween that no longer resolves, setters
 * do nothing and still return the handle.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_system.h"

namespace lumen {

using tween_detail::TweenData;

namespace {
// Null both without a tween system and for a ref that does not resolve, so callers need one test.
TweenData* Find(TweenRef r) {
  TweenSystem* s = Instance<TweenSystem>::TryGet();
  return s ? s->Resolve(r) : nullptr;
}

// Timing is fixed once a tween has started, or once the sequence holding it has.
bool TimingOpen(TweenRef r, const char* what) {
  TweenData* d = Find(r);
  // A dead tween is refused without a log. True therefore also means that the ref resolves, which
  // lets callers use Find's result unchecked.
  if (!d) return false;
  bool locked = d->started;
  // Climbs through nested sequences: a tween in an unstarted sequence is still locked if the
  // sequence around that one has started.
  for (TweenRef p = d->parent; !locked && p.serial != 0;) {
    TweenData* pd = Find(p);
    if (!pd) break;
    locked = pd->started;
    p = pd->parent;
  }
  if (locked) Log::Error("tween{}: {} cannot change once it has started", d->id.empty() ? "" : " '" + d->id + "'", what);
  return !locked;
}

// `slot` picks the callback field to fill. Setting it again replaces the earlier function, they do
// not add up.
void SetCallback(TweenRef r, std::function<void()> TweenData::*slot, std::function<void()> fn) {
  if (TweenData* d = Find(r)) d->*slot = std::move(fn);
}
}  // namespace

template <class Self>
Self TweenHandle<Self>::SetEase(Ease ease, float overshoot, float period) const {
  if (TweenData* d = Find(ref_)) {
    // Not gated by TimingOpen, so the curve can change in mid-play.
    d->ease = ease;
    d->overshoot = overshoot;
    d->period = period;
  }
  return Me();
}

template <class Self>
Self TweenHandle<Self>::SetDelay(float seconds) const {
  if (TimingOpen(ref_, "the delay")) Find(ref_)->delay = std::max(0.0f, seconds);
  return Me();
}

template <class Self>
Self TweenHandle<Self>::SetLoops(int plays, LoopType type) const {
  if (TimingOpen(ref_, "the loop count")) {
    TweenData* d = Find(ref_);
    // Any negative count becomes -1 and 0 becomes 1: -5 gives -1, 3 stays 3.
    d->loops = plays < 0 ? -1 : std::max(1, plays);
    d->loopType = type;
  }
  return Me();
}

template <class Self>
Self TweenHandle<Self>::SetSpeedBased(bool on) const {
  TweenData* d = Find(ref_);
  // Tested before TimingOpen so that a sequence gets this message whether or not it has started.
  if (d && d->isSequence) {
    Log::Error("sequence{}: a sequence cannot be speed-based; its length comes from its items",
               d->id.empty() ? "" : " '" + d->id + "'");
  } else if (TimingOpen(ref_, "speed-basedness")) {
    d->speedBased = on;
  }
  return Me();
}

template <class Self>
Self TweenHandle<Self>::SetUpdate(bool unscaledTime) const {
  if (TweenData* d = Find(ref_)) d->unscaled = unscaledTime;
  return Me();
}

template <class Self>
Self TweenHandle<Self>::SetRelative(bool on) const {
  if (TimingOpen(ref_, "relativeness")) Find(ref_)->relative = on;
  return Me();
}

template <class Self>
Self TweenHandle<Self>::SetTarget(const Object* target) const {
  // Keeps the id, not the pointer; null clears the target.
  if (TweenData* d = Find(ref_)) d->target = target ? target->id() : ObjectId{};
  return Me();
}

template <class Self>
Self TweenHandle<Self>::SetStopOnDeactivate(bool on) const {
  if (TweenSystem* s = Instance<TweenSystem>::TryGet()) s->SetStopOnDeactivate(ref_, on);
  return Me();
}

template <class Self>
Self TweenHandle<Self>::SetId(std::string id) const {
  if (TweenData* d = Find(ref_)) d->id = std::move(id);
  return Me();
}

template <class Self>
Self TweenHandle<Self>::OnStart(std::function<void()> fn) const {
  SetCallback(ref_, &TweenData::onStart, std::move(fn));
  return Me();
}

template <class Self>
Self TweenHandle<Self>::OnUpdate(std::function<void()> fn) const {
  SetCallback(ref_, &TweenData::onUpdate, std::move(fn));
  return Me();
}

template <class Self>
Self TweenHandle<Self>::OnComplete(std::function<void()> fn) const {
  SetCallback(ref_, &TweenData::onComplete, std::move(fn));
  return Me();
}

template <class Self>
Self TweenHandle<Self>::OnKill(std::function<void()> fn) const {
  SetCallback(ref_, &TweenData::onKill, std::move(fn));
  return Me();
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) const {
  if (TweenSystem* s = Instance<TweenSystem>::TryGet()) s->Kill(ref_, complete);
}

template <class Self>
void TweenHandle<Self>::Complete() const {
  if (TweenSystem* s = Instance<TweenSystem>::TryGet()) s->Complete(ref_);
}

template <class Self>
void TweenHandle<Self>::Pause() const {
  if (TweenData* d = Find(ref_)) d->playing = false;
}

template <class Self>
void TweenHandle<Self>::Play() const {
  if (TweenData* d = Find(ref_)) d->playing = true;
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
  return Find(ref_) != nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
  // A tween inside a sequence plays while its sequence does.
  const TweenData* d = Find(ref_);
  // Every link up to the outermost sequence must be playing. A paused one, or one that does not
  // resolve, gives false.
  while (d) {
    if (!d->playing) return false;
    if (d->parent.serial == 0) return true;
    d = Find(d->parent);
  }
  return false;
}

template <class Self>
float TweenHandle<Self>::Elapsed() const {
  const TweenData* d = Find(ref_);
  // `position` includes the delay: with a delay of 0.5, position 0.3 gives 0 and position 2 gives
  // 1.5.
  return d ? static_cast<float>(std::max(0.0, d->position - d->delay)) : 0.0f;
}

template <class Self>
float TweenHandle<Self>::Duration() const {
  const TweenData* d = Find(ref_);
  // While `speedBased` is set the answer is 0, as for a dead tween.
  return d && !d->speedBased ? d->duration : 0.0f;
}

// The member bodies exist only in this file, so a new handle type needs its own line here to link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace lumen
