#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace lumen {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject() ? gameObject()->transform() : nullptr; }

std::string Component::GetName() const { return gameObject() ? gameObject()->name : std::string(); }

Behaviour::~Behaviour() {
  if (Engine* e = Engine::TryGet()) {
    e->RemoveFromUpdate(this);
    e->routines().StopAll(this);
    e->CancelInvokes(this);
  }
}

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!alive() || !gameObject() || !gameObject()->activeInHierarchy()) return;
  Engine& e = Engine::Get();
  if (on) {
    if (!awoken()) e.Wake(this);
    e.ComponentEnabled(this);
  } else {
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
  return Engine::Get().routines().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(Coroutine c) {
  if (c.scheduler == &Engine::Get().routines()) c.scheduler->Stop(c);
}

void Behaviour::StopAllCoroutines() { Engine::Get().routines().StopAll(this); }

void Behaviour::Invoke(std::string_view method, float delay) { InvokeRepeating(method, delay, 0); }

void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
  if (!alive()) return;
  Engine::Get().AddInvoke(this, std::string(method), delay, rate);
}

void Behaviour::CancelInvoke() { Engine::Get().CancelInvokes(this); }
void Behaviour::CancelInvoke(std::string_view method) {
  if (!method.empty()) Engine::Get().CancelInvokes(this, method);
}
bool Behaviour::IsInvoking() const { return Engine::Get().HasInvoke(this); }
bool Behaviour::IsInvoking(std::string_view method) const {
  return !method.empty() && Engine::Get().HasInvoke(this, method);
}

}  // namespace lumen
