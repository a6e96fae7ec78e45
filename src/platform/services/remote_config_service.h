#pragma once
// The simulated remote-configuration service: registered defaults, an asynchronous fetch from a
// server file (<data dir>/remote_config.json; no file is a network failure), activation, the
// last fetch's status, and values read as 64-bit integers or strings. The activated set and the
// last fetch time persist in the data dir across starts, as a real service caches them.
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/engine_system.h"
#include "platform/core/instance.h"
#include "platform/services/service_network.h"

namespace lumen {

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Unknown = 0, Error = 1, Throttled = 2 };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
  DateTime throttledEndTime;
  DateTime fetchTime;
};

/// A finished asynchronous step, as the service reports it.
struct ConfigTask {
  bool isCanceled = false;
  bool isFaulted = false;
  std::string error;
};

/// One value as the service holds it: text, read as a number on demand.
class ConfigValue {
 public:
  ConfigValue() = default;
  explicit ConfigValue(std::string text) : text_(std::move(text)) {}
  explicit ConfigValue(int64_t v) : text_(std::to_string(v)) {}
  static ConfigValue FromJson(const nlohmann::json& j);
  /// The integer the text spells (a decimal fraction is cut toward zero); 0 when it spells none.
  int64_t LongValue() const;
  const std::string& StringValue() const { return text_; }

 private:
  std::string text_;
};

struct RemoteConfigSettings {
  double defaultsLatency = 0.05, fetchLatency = 0.5, activateLatency = 0.05;
  /// A fetch sooner than this after the last successful one is throttled.
  int64_t minimumFetchIntervalSeconds = 0;
  /// The next fetches end cancelled.
  bool cancelFetch = false;
  static RemoteConfigSettings FromJson(const nlohmann::json& j);
};

class RemoteConfigService : public EngineSystem {
 public:
  explicit RemoteConfigService(RemoteConfigSettings settings);
  ~RemoteConfigService() override;

  static RemoteConfigService& Install(RemoteConfigSettings settings);
  void Configure(RemoteConfigSettings settings) { settings_ = settings; }

  /// Every callback below runs on the main thread.
  void SetDefaultsAsync(std::map<std::string, ConfigValue> defaults, std::function<void(ConfigTask)> done);
  void FetchAsync(std::function<void(ConfigTask)> done);
  /// Makes the last fetched values the active ones; `done(changed)`.
  void ActivateAsync(std::function<void(bool changed)> done);

  const ConfigInfo& Info() const { return info_; }
  /// Keys of the defaults and the active values, sorted.
  std::vector<std::string> Keys() const;
  /// The active value, else the default, else an empty value.
  ConfigValue GetValue(const std::string& key) const;

 private:
  // The running engine's service, created on first use from content/settings/remote_config.json.
  friend class Instance<RemoteConfigService>;
  static RemoteConfigService* FindInstance(bool create);
  void LoadState();
  void SaveState() const;

  RemoteConfigSettings settings_;
  AliveToken alive_;
  std::map<std::string, ConfigValue> defaults_, active_, fetched_;
  bool hasFetched_ = false;
  bool hasFetchTime_ = false;
  ConfigInfo info_;
};

}  // namespace lumen
