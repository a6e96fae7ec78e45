#pragma once
// The engine system that owns every tween and advances them once per frame (frame step 4).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/instance.h"
#include "platform/core/slot_table.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_data.h"

namespace lumen {

class Engine;
class GameObject;
class Object;

/// Tweens live in a slot table (fixed addresses, free list); handles carry the slot and a
/// serial that is never reused. Callbacks may create, kill and complete tweens, this one
/// included: the frame's step walks a snapshot, and ended slots are freed after it. Main
/// thread only. Game code goes through Tweens:: and the handles.
class TweenSystem final : public EngineSystem {
 public:
  /// The ease of every new tween (sequences play their timeline linearly).
  static inline Ease defaultEase = Ease::OutQuad;


  TweenSystem();
  ~TweenSystem() override;

  void OnTweens(float dt, float unscaledDt) override;
  /// Tweens of destroyed targets end at once, without notices.
  void OnObjectsDestroyed() override;
  /// Tweens marked to stop on deactivation whose target's object is now inactive are killed.
  void OnObjectDeactivated(GameObject& root) override;
  void SetStopOnDeactivate(TweenRef r, bool on);

  /// A new value tween over `channel`; it first moves in the next frame's step.
  Tween Create(std::unique_ptr<TweenChannel> channel, float duration);
  lumen::Sequence CreateSequence();

  /// The live state behind a handle, or null when the handle is stale.
  tween_detail::TweenData* Resolve(TweenRef r);
  void Kill(TweenRef r, bool complete);
  void Complete(TweenRef r);
  /// Adds an item to a sequence that has not started; false (logged) when refused.
  bool AddToSequence(TweenRef sequence, tween_detail::SequenceItem item);

  /// Tweens whose target is `target` (or, for a game object, one of its components); `id`
  /// matches SetId. Return how many were killed.
  int KillTarget(const Object* target, bool complete);
  int KillId(std::string_view id, bool complete);
  int KillAll(bool complete);
  bool IsTweening(const Object* target) const;
  bool IsTweening(std::string_view id) const;
  /// Running tweens and sequences, not counting those inside sequences nor paused ones.
  int TotalPlaying() const;
  /// Slots in use, ended ones not yet freed included (for tests of the pool).
  size_t SlotsInUse() const { return pool_.size(); }

 private:
  using TweenData = tween_detail::TweenData;
  TweenData& Slot(uint32_t i) { return pool_.At(i); }
  const TweenData& Slot(uint32_t i) const { return pool_.At(i); }
  /// The slot still holds the tween `r` names (live or ended this frame).
  bool Occupied(TweenRef r) const { return r.serial != 0 && pool_.SerialAt(r.index) == r.serial; }
  bool Alive(TweenRef r) const;
  TweenRef Allocate();
  void Reclaim();
  bool TargetGone(const TweenData& d) const;
  bool Matches(const TweenData& d, const Object* target, bool targetIsObject) const;

  // Playback (tween_playback.cpp).
  bool MoveTo(TweenRef r, double position);
  bool Start(TweenRef r);
  void RenderValue(TweenData& d, double playTime);
  void PlaySequence(TweenRef r, double from, double to);
  void DriveItems(TweenRef r, double from, double to);
  void Settle(TweenRef r, bool atEnd);
  void Layout(TweenRef r);
  void Fire(TweenRef r, std::function<void()> TweenData::*callback);
  void FireKill(TweenRef r);
  std::string Describe(TweenRef r) const;
  void CompleteNow(TweenRef r);
  void End(TweenRef r, bool notify);
  void Report(TweenRef r, const char* what);
  template <class F>
  void Guarded(TweenRef r, F&& f);

  SlotTable<TweenData> pool_;
  std::vector<uint32_t> dead_;   // ended this frame: freed after the step
  std::vector<TweenRef> order_;  // top-level tweens in creation order
  bool orderDirty_ = false;      // order_ holds ended tweens or sequence children
  size_t stopOnDeactivate_ = 0;  // live tweens so marked: deactivations cost nothing without them
  bool stepping_ = false;

  // The running engine's tween system; `create` adds it to the engine when missing.
  friend class Instance<TweenSystem>;
  static TweenSystem* FindInstance(bool create) { return create ? &Ensure() : Current(); }
  static TweenSystem& Ensure();
  static TweenSystem* Current();
  static inline TweenSystem* cached_ = nullptr;
  static inline const Engine* cachedEngine_ = nullptr;
};

}  // namespace lumen
