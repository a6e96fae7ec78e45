/*
 * Keeps three sets of values: defaults, active ones, and fetched ones waiting for activation. A
 * fetch reads the server file on the network thread and posts the result to the main thread, where
 * the service's members are changed; ActivateAsync then moves the fetched set into the active one.
 * Lookups try the active set before the defaults. The constructor restores the active and fetched
 * sets and the last fetch time from a state file, which is rewritten after a successful fetch and
 * after an activation that had something to apply.
 */
#include "platform/services/remote_config_service.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/save/json_read.h"
#include "platform/services/service_call.h"
#include "platform/services/service_paths.h"

namespace lumen {
namespace {
// The whole of [b, e) as a number, read as std::from_chars reads it.
bool WholeDouble(const char* b, const char* e, double& d) {
#ifdef __EMSCRIPTEN__
  // The browser build's C++ library has no floating-point from_chars; strtod reads more forms
  // (spaces, '+', hexadecimal), which from_chars refuses.
  const std::string text(b, e);
  if (text.empty() || text.find_first_of(" \t\n\v\f\r+xX") != std::string::npos) return false;
  char* end = nullptr;
  // strtod sets errno on overflow but does not clear it on success, so an older ERANGE would look
  // like a failure of this call.
  errno = 0;
  d = std::strtod(text.c_str(), &end);
  return errno != ERANGE && end == text.c_str() + text.size();
#else
  auto r = std::from_chars(b, e, d);
  return r.ec == std::errc() && r.ptr == e;
#endif
}

constexpr const char* kServerFile = "remote_config.json";
constexpr const char* kStateFile = "remote_config_state.json";

std::map<std::string, ConfigValue> ValuesOf(const nlohmann::json& j) {
  std::map<std::string, ConfigValue> out;
  if (j.is_object())
    for (auto& [k, v] : j.items()) out[k] = ConfigValue::FromJson(v);
  return out;
}

// Values are written as JSON strings whatever their type was on the server. FromJson takes strings
// unchanged, so a cached "5" comes back as the same text.
nlohmann::json JsonOf(const std::map<std::string, ConfigValue>& values) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values) j[k] = v.StringValue();
  return j;
}

// What the network thread brings back from the "server".
struct ServerAnswer {
  bool reached = false;
  std::string error;
  nlohmann::json values;
};

ServerAnswer ReadServer(const std::filesystem::path& dir) {
  ServerAnswer a;
  // An empty directory path is handled like a missing file: both end as an unreachable network.
  // The path comes in as an argument, so this function touches no member of the service.
  auto text = dir.empty() ? std::nullopt : ReadFile(dir / kServerFile);
  if (!text) {
    a.error = "network unreachable";
    return a;
  }
  std::string problem;
  a.values = ParseJson(*text, &problem);
  if (a.values.is_discarded() || !a.values.is_object()) {
    // An empty `problem` is taken to mean valid JSON of the wrong shape, such as an array.
    a.error = problem.empty() ? "the server answered something that is not a JSON object"
                              : "the server's answer " + problem;
    return a;
  }
  a.reached = true;
  return a;
}

}  // namespace

// Strings are kept without their quotes; other values become their JSON text, so 12 gives "12" and
// a nested object gives its compact dump.
ConfigValue ConfigValue::FromJson(const nlohmann::json& j) {
  if (j.is_string()) return ConfigValue(j.get<std::string>());
  if (j.is_boolean()) return ConfigValue(std::string(j.get<bool>() ? "true" : "false"));
  return ConfigValue(j.dump());
}

int64_t ConfigValue::LongValue() const {
  int64_t v = 0;
  const char* b = text_.data();
  const char* e = b + text_.size();
  // Integers are tried first because a double is exact only up to 2^53: "9007199254740993" would
  // lose its last digit on the path below.
  if (auto r = std::from_chars(b, e, v); r.ec == std::errc() && r.ptr == e) return v;
  double d = 0;
  // Handles text such as "2.9", which gives 2, "-2.9", which gives -2, and "1e3", which gives
  // 1000. The limit lies just under 2^63 (about 9.223e18), since casting a double outside the
  // int64_t range is undefined.
  if (WholeDouble(b, e, d) && std::isfinite(d) && std::fabs(d) < 9.2e18)
    return static_cast<int64_t>(d);
  return 0;
}

RemoteConfigSettings RemoteConfigSettings::FromJson(const nlohmann::json& j) {
  RemoteConfigSettings s;
  if (!j.is_object()) return s;
  const SettingsReader r(j, "remote_config.json");
  r.Read("defaultsLatency", s.defaultsLatency);
  r.Read("fetchLatency", s.fetchLatency);
  r.Read("activateLatency", s.activateLatency);
  r.Read("minimumFetchIntervalSeconds", s.minimumFetchIntervalSeconds);
  r.Read("cancelFetch", s.cancelFetch);
  return s;
}

RemoteConfigService::RemoteConfigService(RemoteConfigSettings settings) : settings_(settings) { LoadState(); }
RemoteConfigService::~RemoteConfigService() = default;

RemoteConfigService* RemoteConfigService::FindInstance(bool create) {
  if (auto* r = FindService<RemoteConfigService>()) return r;
  if (!create) return nullptr;
  return &Install(RemoteConfigSettings::FromJson(ServicePaths::LoadSettings("remote_config.json")));
}

RemoteConfigService& RemoteConfigService::Install(RemoteConfigSettings settings) {
  return InstallService<RemoteConfigService>(settings);
}

void RemoteConfigService::SetDefaultsAsync(std::map<std::string, ConfigValue> defaults,
                                           std::function<void(ConfigTask)> done) {
  // The new defaults replace the whole earlier set at once, and lookups see them before `done`
  // runs; only the callback waits for the latency.
  defaults_ = std::move(defaults);
  AnswerOnMain(settings_.defaultsLatency, alive_.watch(), [done = std::move(done)] {
    if (done) done(ConfigTask{});
  });
}

void RemoteConfigService::FetchAsync(std::function<void(ConfigTask)> done) {
  const DateTime now = Clock::Now();
  // The time is set only by a successful fetch or by the restored cache, so throttling carries
  // over a restart while failed fetches do not extend it. With an interval of 3600 and a fetch at
  // 10:00, one at 10:20 is refused with an end time of 11:00; one at exactly 11:00 goes through.
  if (hasFetchTime_ && settings_.minimumFetchIntervalSeconds > 0) {
    const DateTime end = info_.fetchTime.AddSeconds(settings_.minimumFetchIntervalSeconds);
    if (now < end) {
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Throttled;
      info_.throttledEndTime = end;
      AnswerOnMain(0, alive_.watch(), [done = std::move(done)] {
        if (done) done(ConfigTask{false, true, "fetch throttled"});
      });
      return;
    }
  }
  info_.lastFetchStatus = LastFetchStatus::Pending;
  // The cancel flag and the directory are copied on the calling thread, so a later Configure does
  // not change a fetch under way and the network thread need not read settings_.
  const bool cancel = settings_.cancelFetch;
  const auto dir = ServicePaths::DataDir();
  const auto watch = alive_.watch();
  Instance<ServiceNetwork>::Require().Send(settings_.fetchLatency, [this, watch, dir, cancel, done = std::move(done)] {
    // The server round trip happens here, on the network thread.
    ServerAnswer answer = cancel ? ServerAnswer{} : ReadServer(dir);
    MainThreadDispatcher::Post([this, watch, cancel, answer = std::move(answer), done] {
      // The service may be destroyed while the answer travels. `this` must not be used before this
      // check, and when it fails `done` is not called.
      if (!AliveToken::Alive(watch)) return;
      ConfigTask task;
      if (cancel) {
        task.isCanceled = true;
        // The status enumeration has no value for cancelled, so Info() shows a failure of unknown
        // reason; only the task tells the two apart.
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Unknown;
      } else if (!answer.reached) {
        task.isFaulted = true;
        task.error = answer.error;
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
      } else {
        // Replaces any earlier fetched set that was not activated. GetValue does not look here, so
        // the values in use stay the same until ActivateAsync.
        fetched_ = ValuesOf(answer.values);
        hasFetched_ = true;
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.fetchTime = Clock::Now();
        hasFetchTime_ = true;
        // Comes after the flag and the time are set, because both go into the file.
        SaveState();
      }
      // Runs last, so a callback that reads Info() sees the outcome of this fetch.
      if (done) done(task);
    });
  });
}

void RemoteConfigService::ActivateAsync(std::function<void(bool)> done) {
  AnswerOnMain(settings_.activateLatency, alive_.watch(), [this, done = std::move(done)] {
    bool changed = false;
    // `changed` tells whether a fetched set was waiting, not whether any value differs. A second
    // activation without a new fetch reports false and leaves the active set alone.
    if (hasFetched_) {
      changed = true;
      active_ = std::move(fetched_);
      // A moved-from map has unspecified contents, so it is cleared before SaveState writes it.
      fetched_.clear();
      hasFetched_ = false;
      SaveState();
    }
    if (done) done(changed);
  });
}

std::vector<std::string> RemoteConfigService::Keys() const {
  // The map sorts the keys and lists one found in both sets only once.
  std::map<std::string, bool> keys;
  for (auto& [k, v] : defaults_) keys[k] = true;
  for (auto& [k, v] : active_) keys[k] = true;
  std::vector<std::string> out;
  out.reserve(keys.size());
  for (auto& [k, v] : keys) out.push_back(k);
  return out;
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
  // An active entry wins even when its text is empty; the default serves only keys absent from the
  // active set.
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return ConfigValue();
}

namespace {
// The cache as this service writes it; any other shape throws with the field at fault.
struct CachedState {
  std::map<std::string, ConfigValue> active, fetched;
  bool hasFetched = false;
  std::optional<DateTime> fetchTime;
};

std::map<std::string, ConfigValue> CachedValues(const nlohmann::json& j, const char* name) {
  // A missing member counts as an empty set, while one of the wrong type rejects the whole cache.
  auto it = j.find(name);
  if (it == j.end()) return {};
  if (!it->is_object()) throw std::invalid_argument(std::string("\"") + name + "\" is not an object");
  return ValuesOf(*it);
}

CachedState ParseState(const std::string& text) {
  std::string problem;
  auto j = ParseJson(text, &problem);
  if (j.is_discarded()) throw std::invalid_argument(problem);
  if (!j.is_object()) throw std::invalid_argument("not a JSON object");
  CachedState s;
  s.active = CachedValues(j, "active");
  s.fetched = CachedValues(j, "fetched");
  if (auto it = j.find("hasFetched"); it != j.end()) {
    if (!it->is_boolean()) throw std::invalid_argument("\"hasFetched\" is not true or false");
    s.hasFetched = it->get<bool>();
  }
  if (auto it = j.find("fetchTime"); it != j.end()) {
    if (!it->is_string()) throw std::invalid_argument("\"fetchTime\" is not a time text");
    s.fetchTime = DateTime::Parse(it->get<std::string>());
    if (!s.fetchTime) throw std::invalid_argument("\"fetchTime\" is not a time");
  }
  return s;
}
}  // namespace

void RemoteConfigService::LoadState() {
  const auto dir = ServicePaths::DataDir();
  if (dir.empty()) return;
  const auto path = dir / kStateFile;
  RemoveStaleTemporaries(path);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  try {
    // Checked before reading, so an oversized file is never loaded into memory. If the size cannot
    // be found, the read below decides.
    if (auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxStateFileBytes)
      throw std::invalid_argument("larger than any cache of ours");
    auto text = ReadFile(path);
    if (!text) throw std::invalid_argument("cannot be read");
    // Parsed completely into a local before any member is assigned, so a bad field cannot leave
    // the service with half a cache.
    CachedState s = ParseState(*text);
    active_ = std::move(s.active);
    fetched_ = std::move(s.fetched);
    hasFetched_ = s.hasFetched;
    if (s.fetchTime) {
      info_.fetchTime = *s.fetchTime;
      hasFetchTime_ = true;
    }
  } catch (const std::exception& e) {
    // A cache is only a cache: starting from the defaults costs the player nothing.
    auto aside = MoveAside(path);
    Log::Error("{}: unreadable remote configuration cache ({}) moved aside to {}; starting from the defaults",
               path.string(), e.what(), aside.empty() ? std::string("(could not move it)") : aside.string());
  }
}

void RemoteConfigService::SaveState() const {
  const auto dir = ServicePaths::DataDir();
  if (dir.empty()) return;
  // The defaults are not saved, so they must be registered again after each start. A fetched set
  // not yet activated is saved with its flag and can still be activated after a restart.
  nlohmann::json j{{"active", JsonOf(active_)}, {"fetched", JsonOf(fetched_)}, {"hasFetched", hasFetched_}};
  // Left out until a fetch has succeeded; on loading, a missing time means the first fetch is not
  // throttled.
  if (hasFetchTime_) j["fetchTime"] = info_.fetchTime.ToString();
  WriteFileAtomic(dir / kStateFile, DumpJson(j, 2));
}

}  // namespace lumen
