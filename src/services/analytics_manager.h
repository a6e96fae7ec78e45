#pragma once
// Starts the analytics service, announces when it is ready, and logs the game's events in
// their three shapes: no parameter, a level ("level_7") and a text value.
#include <string>

#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/core/signal.h"

namespace lumen {

class AnalyticsManager : public Behaviour {
 public:
  static inline Instance<AnalyticsManager> instance;
  /// Raised once, when the service reports ready.
  static inline Signal<> OnAnalyticsInitialized;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Initialize();
  void OnStart() { Initialize(); }

  void LogEvent(const std::string& eventName);
  void LogLevelEvent(const std::string& eventName, const std::string& paramName, int paramValue);
  void LogTaskEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);

  bool IsInitialized = false;

 private:
  bool checking_ = false;
};

}  // namespace lumen
