#pragma once
// A sequence is a tween that plays other tweens on one timeline. It owns what is added to it:
// added tweens no longer run on their own, and end with the sequence.
//
//   Tweens::Sequence().Append(Tweens::Move(t, a, 1)).Join(Tweens::Scale(t, 2, 1))
//       .AppendInterval(0.5f).AppendCallback([] { ... }).SetLoops(2, LoopType::Yoyo);
#include <functional>

#include "platform/tween/tween.h"

namespace lumen {

/// Items may be added only before the sequence starts, and only tweens that have not started
/// and belong to no sequence (a refused item is logged). Nested sequences are tweens too.
/// Endless loops of an added tween become one play; added tweens cannot be speed-based, and
/// they follow the sequence's clock (their own pause and time mode do not apply). The
/// sequence's ease, linear unless set, bends its whole timeline.
class Sequence : public TweenHandle<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenRef r) : TweenHandle(r) {}

  /// At the end of the timeline.
  Sequence Append(Tween tween) const;
  /// At the same time as the item added last.
  Sequence Join(Tween tween) const;
  /// At `time` seconds into the timeline.
  Sequence Insert(float time, Tween tween) const;
  /// At the start, pushing everything already there later by its length.
  Sequence Prepend(Tween tween) const;
  /// `seconds` of nothing at the end.
  Sequence AppendInterval(float seconds) const;
  /// `fn` runs when the timeline reaches the end as it is now (in either direction).
  Sequence AppendCallback(std::function<void()> fn) const;
  /// `fn` runs when the timeline passes `time` (in either direction).
  Sequence InsertCallback(float time, std::function<void()> fn) const;

  operator Tween() const { return Tween(ref_); }  // NOLINT: a sequence is a tween
};

extern template class TweenHandle<Sequence>;

}  // namespace lumen
