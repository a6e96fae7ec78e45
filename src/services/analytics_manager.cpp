/*
 * Starts the analytics service through a dependency check and passes the game's events to it, each
 * with a log line. Start and OnStart both lead to Initialize, whose callback turns collection on,
 * sets IsInitialized and raises OnAnalyticsInitialized. The log methods do not look at
 * IsInitialized, so an event goes to the service whether or not the check has finished.
 */
#include "services/analytics_manager.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/services/analytics_service.h"

namespace lumen {

void AnalyticsManager::Awake() {
  instance = this;
  Instance<AnalyticsService>::Require();  // created now, never from inside a system's frame step
}

void AnalyticsManager::Start() { Initialize(); }

void AnalyticsManager::OnDestroy() {
  // Another manager may have put itself in `instance` since; only the current holder clears it.
  if (instance == this) instance = nullptr;
}

void AnalyticsManager::Initialize() {
  // OnStart and Start both lead here; one check per run is enough.
  if (IsInitialized || checking_) return;
  // Set before the call, so that a callback run at once can clear it again. A failed check clears
  // it too and leaves IsInitialized false, so a later Initialize can try again.
  checking_ = true;
  Log::Info("Analytics: initialising");
  // The answer may come after this manager is destroyed; the Ref then gives null and the callback
  // does nothing.
  Ref<AnalyticsManager> self(this);
  Instance<AnalyticsService>::Require().CheckDependenciesAsync([self](DependencyStatus status) {
    auto* m = self.get();
    if (!m) return;
    m->checking_ = false;
    if (status != DependencyStatus::Available) {
      Log::Info("Analytics: could not resolve all dependencies: {}", ToString(status));
      return;
    }
    Instance<AnalyticsService>::Require().SetCollectionEnabled(true);
    Log::Info("Analytics: initialised");
    // Set ahead of the signal, so that a listener that reads it already sees true.
    m->IsInitialized = true;
    OnAnalyticsInitialized.Invoke();
  });
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
  Log::Info("-----> event :: {}", eventName);
  Instance<AnalyticsService>::Require().LogEvent(eventName);
}

void AnalyticsManager::LogLevelEvent(const std::string& eventName, const std::string& paramName, int paramValue) {
  Log::Info("-----> event :: {}, param :: {}, value :: {}", eventName, paramName, paramValue);
  Instance<AnalyticsService>::Require().LogEvent(eventName, paramName, fmt::format("level_{}", paramValue));
}

void AnalyticsManager::LogTaskEvent(const std::string& eventName, const std::string& paramName,
                                    const std::string& paramValue) {
  Log::Info("-----> event :: {}, param :: {}, value :: {}", eventName, paramName, paramValue);
  Instance<AnalyticsService>::Require().LogEvent(eventName, paramName, paramValue);
}

LUMEN_COMPONENT(AnalyticsManager) {
  t.Base<Behaviour>();
  t.Method("Initialize", &AnalyticsManager::Initialize);
  t.Method("OnStart", &AnalyticsManager::OnStart);
  t.Method("LogEvent", &AnalyticsManager::LogEvent);
}

}  // namespace lumen
