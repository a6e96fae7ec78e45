/*
 * Turns each builder call on a sequence handle into one SequenceItem and passes it to the tween
 * system. No timeline is kept here, so the order of calls matters: Append, Join and Prepend give
 * no position of their own. Each call returns a copy of the same handle, so calls chain.
 */
#include "platform/tween/sequence.h"

#include "platform/tween/tween_system.h"

namespace lumen {

using tween_detail::SequenceItem;

namespace {
// `time` is a position for Insert and InsertCallback, a length for Interval, and 0 for the other
// kinds. Without a tween system the item is dropped silently.
void Add(TweenRef sequence, SequenceItem::Kind kind, float time, TweenRef child, std::function<void()> fn = {}) {
  if (TweenSystem* s = Instance<TweenSystem>::TryGet()) {
    SequenceItem item;
    item.kind = kind;
    item.time = time;
    item.child = child;
    item.callback = std::move(fn);
    s->AddToSequence(sequence, std::move(item));
  }
}
}  // namespace

Sequence Sequence::Append(Tween tween) const {
  Add(ref_, SequenceItem::Kind::Append, 0, tween.ref());
  return *this;
}

Sequence Sequence::Join(Tween tween) const {
  Add(ref_, SequenceItem::Kind::Join, 0, tween.ref());
  return *this;
}

Sequence Sequence::Insert(float time, Tween tween) const {
  Add(ref_, SequenceItem::Kind::Insert, time, tween.ref());
  return *this;
}

Sequence Sequence::Prepend(Tween tween) const {
  Add(ref_, SequenceItem::Kind::Prepend, 0, tween.ref());
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  Add(ref_, SequenceItem::Kind::Interval, seconds, {});
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
  Add(ref_, SequenceItem::Kind::Callback, 0, {}, std::move(fn));
  return *this;
}

Sequence Sequence::InsertCallback(float time, std::function<void()> fn) const {
  Add(ref_, SequenceItem::Kind::InsertCallback, time, {}, std::move(fn));
  return *this;
}

}  // namespace lumen
