#pragma once
// Starting and stopping tweens. Every tween first moves in the frame after the one it was
// created in, reads its start value when its delay is over, and ends itself when its last play
// is done. The tween system installs itself in the running engine on first use.
//
//   Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 1.5f);
//   Tweens::To(label, [label] { return label->count; }, [label](int v) { label->count = v; }, 100, 2);
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_channel.h"

namespace lumen {

class Object;

namespace Tweens {

/// A tween over a channel of any kind; the shortcuts of every module build on it. Returns a
/// null handle (logged) when no engine is running.
Tween Custom(std::unique_ptr<TweenChannel> channel, float duration);

/// Animates what `getter` reads and `setter` writes towards `end` over `duration` seconds
/// (float, int, Vector2, Vector3 or Color). Both functions must outlive the tween's target.
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T end, float duration);
/// As To, bound to `target`: the tween stops, without a callback, once `target` is destroyed.
template <TweenValue T>
Tween To(const Object* target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
/// From `from` to `to`, handing each value to `setter`.
template <TweenValue T>
Tween Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> setter);

/// An empty sequence to Append to; it starts, like any tween, in the next frame.
lumen::Sequence Sequence();

/// Kills the tweens whose target is `target`, or, when it is a game object, one of its
/// components; with `complete` they first jump to their end (tweens inside a sequence are only
/// killed, and their sequence plays on without them). Returns how many.
int Kill(const Object* target, bool complete = false);
/// Kills the tweens given `id` with SetId.
int Kill(std::string_view id, bool complete = false);
/// Kills every tween of the game (those their notices start meanwhile live on).
int KillAll(bool complete = false);
/// A live tween (paused ones too) animates `target` or one of its components.
bool IsTweening(const Object* target);
bool IsTweening(std::string_view id);
/// Running tweens and sequences, not counting paused ones nor those inside sequences.
int TotalPlaying();

namespace detail {
bool AccessorsMissing(bool getter, bool setter);
}

template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T end, float duration) {
  if (detail::AccessorsMissing(static_cast<bool>(getter), static_cast<bool>(setter))) return {};
  return Custom(std::make_unique<ValueChannel<T>>(std::move(getter), std::move(setter), end), duration);
}

template <TweenValue T>
Tween To(const Object* target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
  return To<T>(std::move(getter), std::move(setter), end, duration).SetTarget(target);
}

template <TweenValue T>
Tween Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> setter) {
  return To<T>([from] { return from; }, std::move(setter), to, duration);
}

}  // namespace Tweens
}  // namespace lumen
