/*
 * Forwards the free tween functions to the one TweenSystem instance. Creating a tween or a
 * sequence goes through System(), which logs and yields null without an engine, and the caller
 * then gets an empty handle. Killing and querying only look for an existing system and otherwise
 * answer 0 or false.
 */
#include "platform/tween/tweens.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/tween_system.h"

namespace lumen::Tweens {

namespace {
TweenSystem* System(const char* what) {
  if (!Instance<Engine>::TryGet()) {
    Log::Error("{} not created: no engine is running", what);
    return nullptr;
  }
  return &Instance<TweenSystem>::Require();
}
}  // namespace

bool detail::AccessorsMissing(bool getter, bool setter) {
  if (getter && setter) return false;
  // With both empty the message names the getter, since only that flag is tested here.
  Log::Error("tween not created: its {} is empty", getter ? "setter" : "getter");
  return true;
}

Tween Custom(std::unique_ptr<TweenChannel> channel, float duration) {
  TweenSystem* s = System("tween");
  return s ? s->Create(std::move(channel), duration) : Tween{};
}

lumen::Sequence Sequence() {
  TweenSystem* s = System("sequence");
  return s ? s->CreateSequence() : lumen::Sequence{};
}

int Kill(const Object* target, bool complete) {
  // TryGet rather than System(): without a tween system there is nothing to kill, so this returns
  // 0 silently.
  TweenSystem* s = Instance<TweenSystem>::TryGet();
  return s ? s->KillTarget(target, complete) : 0;
}

int Kill(std::string_view id, bool complete) {
  TweenSystem* s = Instance<TweenSystem>::TryGet();
  return s ? s->KillId(id, complete) : 0;
}

int KillAll(bool complete) {
  TweenSystem* s = Instance<TweenSystem>::TryGet();
  return s ? s->KillAll(complete) : 0;
}

bool IsTweening(const Object* target) {
  const TweenSystem* s = Instance<TweenSystem>::TryGet();
  return s && s->IsTweening(target);
}

bool IsTweening(std::string_view id) {
  const TweenSystem* s = Instance<TweenSystem>::TryGet();
  return s && s->IsTweening(id);
}

int TotalPlaying() {
  const TweenSystem* s = Instance<TweenSystem>::TryGet();
  return s ? s->TotalPlaying() : 0;
}

}  // namespace lumen::Tweens
