#pragma once
// The simulated analytics service: a dependency check answered on another thread, and events
// with no parameter or one string parameter, appended as JSON lines to <data dir>/analytics.jsonl.
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/instance.h"
#include "platform/services/service_network.h"

namespace lumen {

enum class DependencyStatus { Available = 0, Missing, Disabled, UpdateRequired, Updating, PermissionDenied, Other };
const char* ToString(DependencyStatus s);

struct AnalyticsSettings {
  double checkLatency = 0.2;
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  static AnalyticsSettings FromJson(const nlohmann::json& j);
};

class AnalyticsService : public EngineSystem {
 public:
  explicit AnalyticsService(AnalyticsSettings settings);
  ~AnalyticsService() override;

  static AnalyticsService& Install(AnalyticsSettings settings);
  void Configure(AnalyticsSettings settings) { settings_ = settings; }

  /// Answers `done(status)` on the main thread after the check's latency.
  void CheckDependenciesAsync(std::function<void(DependencyStatus)> done);
  /// While off, events are dropped. On by default.
  void SetCollectionEnabled(bool on) { collecting_ = on; }
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);

  /// Events kept in memory: the newest ones; the file holds them all.
  static constexpr size_t kKeptEvents = 1024;
  /// The last `n` events written this run (oldest first, at most kKeptEvents), one JSON line
  /// each; the driver's `print analytics N`.
  std::vector<std::string> LastEvents(size_t n) const;

 private:
  // The running engine's service, created on first use from content/settings/analytics.json.
  friend class Instance<AnalyticsService>;
  static AnalyticsService* FindInstance(bool create);
  void Append(nlohmann::json event);

  AnalyticsSettings settings_;
  AliveToken alive_;
  bool collecting_ = true;
  bool started_ = false;  // this run has appended to analytics.jsonl
  std::deque<std::string> lines_;  // this run's latest events
};

}  // namespace lumen
