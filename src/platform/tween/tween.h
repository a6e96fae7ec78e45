#pragma once
// Handles to running tweens. A handle is a small value; it stays safe to keep and call after its
// tween ended (calls on a stale handle do nothing and queries answer as for a dead tween).
//
//   Tweens::Move(button->transform(), {0, 2}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
#include <cstdint>
#include <functional>
#include <string>

#include "platform/tween/ease.h"

namespace lumen {

class Object;

/// How a looping tween starts its next play: from the start again, or back the way it came.
enum class LoopType : int32_t { Restart = 0, Yoyo = 1 };

/// The raw identity of a tween: slot and serial in the tween system's pool. Serial 0 is null.
struct TweenRef {
  uint32_t index = 0;
  uint32_t serial = 0;
  constexpr bool operator==(const TweenRef&) const = default;
};

/// The setup and control calls shared by plain tweens and sequences; each returns the handle
/// so calls chain. Main thread only. Timing setters (delay, loops, speed, relative) act only
/// before the tween starts.
template <class Self>
class TweenHandle {
 public:
  /// The curve; `overshoot` and `period` as for Evaluate().
  Self SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0) const;
  /// Seconds (game or unscaled time, as the tween runs) before it starts and reads its start.
  Self SetDelay(float seconds) const;
  /// `plays` plays in all (-1: until killed); Yoyo with 2 goes there and back.
  Self SetLoops(int plays, LoopType type = LoopType::Restart) const;
  /// The duration argument is a speed in units per second; the duration is worked out from
  /// the distance when the tween starts.
  Self SetSpeedBased(bool on = true) const;
  /// true: runs on unscaled time, so a time scale of 0 does not stop it.
  Self SetUpdate(bool unscaledTime) const;
  /// The end value is an offset from the start value.
  Self SetRelative(bool on = true) const;
  /// The object the tween animates: once it is destroyed the tween stops without a callback.
  Self SetTarget(const Object* target) const;
  /// Also stop (OnKill fires) when the target's object leaves the active hierarchy, as a
  /// screen's tweens should when the screen is hidden. Without a target it has no effect.
  Self SetStopOnDeactivate(bool on = true) const;
  Self SetId(std::string id) const;
  /// Once, when the delay is over (the start value has just been read).
  Self OnStart(std::function<void()> fn) const;
  /// Every frame the tween moves, after the value is written.
  Self OnUpdate(std::function<void()> fn) const;
  /// Once, when the last play ends (or Complete() is called).
  Self OnComplete(std::function<void()> fn) const;
  /// Once, when the tween ends for any reason but its target's destruction (or the engine's).
  Self OnKill(std::function<void()> fn) const;

  /// Ends the tween now; with `complete`, first jumps to its end as Complete() does.
  void Kill(bool complete = false) const;
  /// Jumps to the end (for endless loops, the end of the current play), fires OnComplete and
  /// ends the tween. Tweens inside a sequence complete with their sequence only.
  void Complete() const;
  void Pause() const;
  void Play() const;

  /// Still alive (not ended, killed or stale).
  bool IsActive() const;
  /// Alive and not paused (a tween in its delay is playing).
  bool IsPlaying() const;
  /// Seconds played since the delay ended, over all loops.
  float Elapsed() const;
  /// Seconds of one play; a speed-based tween knows it once started.
  float Duration() const;

  TweenRef ref() const { return ref_; }
  /// The handle was given a tween (which may have ended since: see IsActive).
  explicit operator bool() const { return ref_.serial != 0; }
  bool operator==(const TweenHandle& o) const { return ref_ == o.ref_; }

 protected:
  TweenHandle() = default;
  explicit TweenHandle(TweenRef r) : ref_(r) {}
  Self Me() const { return static_cast<const Self&>(*this); }
  TweenRef ref_;
};

/// A handle to a value tween or, converted, to a sequence.
class Tween : public TweenHandle<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenRef r) : TweenHandle(r) {}
};

extern template class TweenHandle<Tween>;

}  // namespace lumen
