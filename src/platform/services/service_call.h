#pragma once
// Small helpers shared by the simulated services.
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/main_thread_dispatcher.h"
#include "platform/services/service_network.h"

namespace lumen {

/// Calls a notice handler through a copy, so that a handler which replaces or clears itself
/// (or drops the object holding it) does not destroy the function while it runs.
template <class F, class... A>
void Fire(const F& handler, A&&... args) {
  if (!handler) return;
  auto copy = handler;
  copy(std::forward<A>(args)...);
}

/// Sends a request whose answer, after `latency`, hops from the network thread to the main
/// thread and runs `onMain` there, unless the service behind `watch` is gone by then.
inline void AnswerOnMain(double latency, AliveToken::Watch watch, std::function<void()> onMain) {
  Instance<ServiceNetwork>::Require().Send(latency, [watch = std::move(watch), onMain = std::move(onMain)] {
    MainThreadDispatcher::Post([watch, onMain] {
      if (AliveToken::Alive(watch)) onMain();
    });
  });
}

}  // namespace lumen

namespace lumen {

/// The running engine's service of type T, or null.
template <class T>
T* FindService() {
  Engine* e = Instance<Engine>::TryGet();
  return e ? e->GetSystem<T>() : nullptr;
}

/// Gives the running engine's service T these settings, creating the service (and the network
/// before it) when it is not there yet. T has a constructor from its settings and
/// Configure(settings). Creating a service adds an engine system, so it must not happen while
/// the engine runs its systems: the game's managers reach their service when they wake.
template <class T, class S>
T& InstallService(S settings) {
  if (T* t = FindService<T>()) {
    t->Configure(std::move(settings));
    return *t;
  }
  Instance<ServiceNetwork>::Require();
  return *static_cast<T*>(Instance<Engine>::Require().AddSystem(std::make_unique<T>(std::move(settings))));
}

}  // namespace lumen
