/*
 * Connects a component to the engine that runs it: switching a behaviour on or off, starting its
 * routines and calling its methods by name after a delay. The work goes through the running
 * Engine, whose routine scheduler records the behaviour as owner of what it starts. Delayed calls
 * are routines too, stored under the method's name so that they can be found or cancelled by it.
 */
#include "platform/core/component.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"

namespace lumen {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject() ? gameObject()->transform() : nullptr; }

std::string Component::GetName() const { return gameObject() ? gameObject()->name : std::string(); }

Behaviour::~Behaviour() {
  // TryGet rather than Require, so a behaviour can also be destroyed while no engine exists. The
  // release empties its slot in the update list, which would otherwise dangle.
  if (Engine* e = Instance<Engine>::TryGet()) e->ReleaseDestroyed(this);
}

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive object only the flag changes; Engine::OnActivated reads it once the object
  // becomes active.
  if (!alive() || !gameObject() || !gameObject()->activeInHierarchy()) return;
  Engine& e = Instance<Engine>::Require();
  if (on) {
    // While the object is being activated, another component's Awake can switch this one on before
    // its turn. It must still wake before OnEnable.
    if (!awoken()) e.Wake(this);
    e.ComponentEnabled(this);
  } else {
    // Passing false keeps its routines running, since the object itself stays active.
    e.ComponentDisabled(this, false);
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && alive() && gameObject() && gameObject()->activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  if (!alive() || !gameObject() || !gameObject()->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '{}' is inactive!", GetName());
    return {};
  }
  return Instance<Engine>::Require().routines().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(Coroutine c) {
  // A handle from another scheduler, such as the detached one, is ignored.
  if (c.scheduler == &Instance<Engine>::Require().routines()) c.scheduler->Stop(c);
}

void Behaviour::StopAllCoroutines() { Instance<Engine>::Require().routines().StopAll(this); }

namespace {
// A named delayed call: a routine of its component that survives deactivation. Repeats are
// due at fixed steps from the first call, however late a frame runs them.
Routine CallLater(Behaviour* owner, const MethodInfo* method, float delay, float rate) {
  double due = Time::timeAsDouble() + std::max(0.0f, delay);
  co_await WaitForSeconds(std::max(0.0f, delay));
  for (;;) {
    method->Call(*owner, {});
    if (rate <= 0) co_return;
    // With a rate of 1 and a call due at 10.0 that runs at 10.3, due becomes 11.0 and the wait is
    // 0.7 seconds.
    due += rate;
    co_await WaitForSeconds(static_cast<float>(due - Time::timeAsDouble()));
  }
}
}  // namespace

void Behaviour::Invoke(std::string_view method, float delay) { InvokeRepeating(method, delay, 0); }

void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
  if (!alive()) return;
  const TypeInfo* type = typeInfo();
  const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
  if (!m || !m->callsWithoutArgument()) {
    Log::Error("Trying to Invoke method: {}.{} couldn't be called.", type ? type->name : std::string("<unregistered>"),
               method);
    return;
  }
  Instance<Engine>::Require().routines().StartNamed(CallLater(this, m, delay, rate), this, std::string(method));
}

void Behaviour::CancelInvoke() { Instance<Engine>::Require().routines().StopNamed(this); }
void Behaviour::CancelInvoke(std::string_view method) {
  // An empty name cancels nothing; the overload without a name cancels them all.
  if (!method.empty()) Instance<Engine>::Require().routines().StopNamed(this, method);
}
bool Behaviour::IsInvoking() const { return Instance<Engine>::Require().routines().HasNamed(this); }
bool Behaviour::IsInvoking(std::string_view method) const {
  return !method.empty() && Instance<Engine>::Require().routines().HasNamed(this, method);
}

}  // namespace lumen
