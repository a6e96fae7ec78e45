/*
 * Carries remotely tuned settings from the config service to the objects that use them, through
 * one table that pairs each key with a reader and a writer. Once analytics is ready, the readers
 * supply the service's defaults and a fetch starts. Its completion requests activation and runs
 * the writers on the values active at that moment. Owners are looked up on each use, so they may
 * come and go between the two passes.
 */
#include "services/remote_config_manager.h"

#include <cstdint>
#include <map>
#include <stdexcept>

#include "platform/core/atomic_file.h"
#include "platform/core/data_paths.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/save/json_read.h"
#include "platform/services/service_call.h"
#include "services/ad_manager.h"
#include "services/analytics_manager.h"
#include "services/game_flow.h"
#include "services/review_prompt.h"

namespace lumen {
namespace {

// The tunable settings, in the order they are applied. An absent owner reads as its own
// initial value and ignores the write.
struct Key {
  // The key in the service, and the name logged when its value cannot be applied.
  const char* name;
  // Supplies the default that SetDefaultData registers, so it should read the owner before any
  // remote value has been written to it.
  ConfigValue (*current)(const RemoteConfigManager&);
  // May throw on a bad value; SetConfigData catches that for each key separately.
  void (*apply)(RemoteConfigManager&, const ConfigValue&);
};

// Keeps the low 32 bits, so a value outside the int32 range wraps: 4294967297 becomes 1.
int32_t Narrow(const ConfigValue& v) { return static_cast<int32_t>(v.LongValue()); }

// The shipped festival asset's end date as text, unchecked: the festival clock validates and
// reports what it reads from the same file.
std::string SettingsFestivalEnd() {
  auto text = ReadFile(DataPaths::Get().content / "settings" / "festival.json");
  if (!text) return {};
  const nlohmann::json j = ParseJson(*text, nullptr);
  // Content that is not a JSON object gives empty text, like a missing file.
  if (!j.is_object()) return {};
  auto it = j.find("endDate");
  // The type is tested first because get throws on a non-string, and SetDefaultData, which calls
  // this, has no handler for it.
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

const Key kKeys[] = {
    {"level_no_first_ad",
     [](const RemoteConfigManager&) { return ConfigValue(int64_t{AdManager::instance ? AdManager::instance->ad_start_level : 1}); },
     [](RemoteConfigManager&, const ConfigValue& v) {
       // With no ad manager the value is dropped, not kept for later; it takes another
       // SetConfigData call to deliver it.
       if (AdManager::instance) AdManager::instance->ad_start_level = Narrow(v);
     }},
    {"ad_interval",
     [](const RemoteConfigManager&) { return ConfigValue(int64_t{AdManager::instance ? AdManager::instance->ad_interval : AdManager::kDefaultAdInterval}); },
     [](RemoteConfigManager&, const ConfigValue& v) {
       if (AdManager::instance) AdManager::instance->ad_interval = Narrow(v);
     }},
    {"level_no_first_banner_ad",
     [](const RemoteConfigManager&) { return ConfigValue(int64_t{AdManager::instance ? AdManager::instance->banner_start_level : 3}); },
     [](RemoteConfigManager&, const ConfigValue& v) {
       if (AdManager::instance) AdManager::instance->banner_start_level = Narrow(v);
     }},
    {"build_version",
     [](const RemoteConfigManager& m) {
       // The flow is injected, not a global instance, so this reader and writer are the ones that
       // use the manager argument.
       const GameFlow* flow = m.flow.get();
       return ConfigValue(flow ? flow->target_build_version : std::string("1.0"));
     },
     [](RemoteConfigManager& m, const ConfigValue& v) {
       // Goes through the setter, unlike the numeric settings, which are written straight into
       // their fields.
       if (GameFlow* flow = m.flow.get()) flow->SetBuildVersion(v.StringValue());
     }},
    {"start_review_level",
     [](const RemoteConfigManager&) { return ConfigValue(int64_t{ReviewPrompt::instance ? ReviewPrompt::instance->start_review_level : 1}); },
     [](RemoteConfigManager&, const ConfigValue& v) {
       if (ReviewPrompt::instance) ReviewPrompt::instance->start_review_level = Narrow(v);
     }},
    {"start_review_counter",
     [](const RemoteConfigManager&) { return ConfigValue(int64_t{ReviewPrompt::instance ? ReviewPrompt::instance->start_review_counter : 1}); },
     [](RemoteConfigManager&, const ConfigValue& v) {
       if (ReviewPrompt::instance) ReviewPrompt::instance->start_review_counter = Narrow(v);
     }},
    // Read by the festival clock each time the house opens (FestivalEndDate), not pushed.
    {RemoteConfigManager::kFestivalEndDateKey, [](const RemoteConfigManager&) { return ConfigValue(SettingsFestivalEnd()); },
     [](RemoteConfigManager&, const ConfigValue&) {}},
};

}  // namespace

// Has to run before SetDefaultData, or "1.0" is registered as the default build version in place
// of the flow's own.
void RemoteConfigManager::Construct(GameFlow* flow) { this->flow = flow; }

void RemoteConfigManager::Awake() {
  instance = this;
  Instance<RemoteConfigService>::Require();  // created now, never from inside a system's frame step
}

void RemoteConfigManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void RemoteConfigManager::OnEnable() {
  Ref<RemoteConfigManager> self(this);
  // The listener id is kept so that OnDisable can remove exactly this subscription. The Ref covers
  // a notification that comes after the component is destroyed.
  analyticsListener_ = AnalyticsManager::OnAnalyticsInitialized.AddListener(this, [self] {
    if (auto* m = self.get()) m->SetDefaultData();
  });
}

// Without this, each disable and enable would add another listener, and one analytics event would
// start several fetches.
void RemoteConfigManager::OnDisable() { AnalyticsManager::OnAnalyticsInitialized.RemoveListener(analyticsListener_); }

void RemoteConfigManager::SetDefaultData() {
  std::map<std::string, ConfigValue> defaults;
  // An absent owner still yields a default: with no ad manager, "level_no_first_ad" registers 1
  // and "level_no_first_banner_ad" registers 3.
  for (const Key& k : kKeys) defaults[k.name] = k.current(*this);
  Instance<RemoteConfigService>::Require().SetDefaultsAsync(std::move(defaults),
                                              [](ConfigTask) { Log::Error("RemoteConfig configured and ready!"); });
  // Started right after the defaults are handed over, without waiting for their completion
  // callback.
  FetchDataAsync();
}

void RemoteConfigManager::FetchDataAsync() {
  Log::Error("--FetchDataAsync--");
  Ref<RemoteConfigManager> self(this);
  Instance<RemoteConfigService>::Require().FetchAsync([self](ConfigTask task) {
    if (auto* m = self.get()) m->FetchDataComplete(task);
  });
}

void RemoteConfigManager::FetchDataComplete(const ConfigTask& task) {
  Log::Error("--FetchDataComplete--");
  if (task.isCanceled) {
    Log::Error("Fetch canceled!");
  } else if (task.isFaulted) {
    Log::Error("Fetch encountered an error!");
  } else {
    Log::Error("Fetch completed successfully!");
    // Nothing here sets this back to false, so after one good fetch a later failed one still leads
    // to SetConfigData below.
    DataLoaded = true;
  }
  RemoteConfigService& service = Instance<RemoteConfigService>::Require();
  const ConfigInfo& info = service.Info();
  // The task describes this call, while the branch below follows the service's own record of its
  // last fetch. Both are consulted, and only the Success status requests activation.
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success: {
      Ref<RemoteConfigManager> self(this);
      // The callback marks the data as loaded but does not call SetConfigData, so newly activated
      // values are not pushed to their owners from here.
      service.ActivateAsync([self](bool) {
        auto* m = self.get();
        if (!m) return;
        m->DataLoaded = true;
        Log::Error("Remote data loaded and ready (last fetch time {}).",
                   Instance<RemoteConfigService>::Require().Info().fetchTime.ToString());
      });
      break;
    }
    case LastFetchStatus::Failure:
      // Failure reasons other than these two are passed over without a message.
      if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
        Log::Error("Fetch throttled until {}", info.throttledEndTime.ToString());
      else if (info.lastFetchFailureReason == FetchFailureReason::Error)
        Log::Error("Fetch failed for unknown reason");
      break;
    case LastFetchStatus::Pending: Log::Error("Latest Fetch call still pending."); break;
  }
  // Applies what is active now, before the activation above: this fetch counts from next start.
  if (DataLoaded) SetConfigData();
}

void RemoteConfigManager::SetConfigData() {
  Log::Error("--SetConfigData--");
  RemoteConfigService& service = Instance<RemoteConfigService>::Require();
  for (const Key& k : kKeys) {
    try {
      // Each writer overwrites its setting, so running the whole pass again is harmless and simply
      // takes the values active by then.
      k.apply(*this, service.GetValue(k.name));
    } catch (const std::exception& e) {
      // A bad value stops only its own key; the ones after it still apply.
      Log::Error("Remote value \"{}\" not applied: {}", k.name, e.what());
    }
  }
  Log::Error("****** All Remote Data Set ******");
}

std::string RemoteConfigManager::FestivalEndDate() {
  // Looks the service up without requiring it, so the festival clock can ask even when there is
  // none and gets empty text.
  RemoteConfigService* service = FindService<RemoteConfigService>();
  return service ? service->GetValue(kFestivalEndDateKey).StringValue() : std::string{};
}

ConfigValue RemoteConfigManager::GetValue(const std::string& key) const { return Instance<RemoteConfigService>::Require().GetValue(key); }

void RemoteConfigManager::DisplayAllKeys() {
  Log::Error("--DisplayAllKeys--");
  for (const std::string& key : Instance<RemoteConfigService>::Require().Keys()) Log::Error("key: {}", key);
}

LUMEN_COMPONENT(RemoteConfigManager) {
  t.Base<Behaviour>();
  t.Method("SetDefaultData", &RemoteConfigManager::SetDefaultData);
  t.Method("FetchDataAsync", &RemoteConfigManager::FetchDataAsync);
  t.Method("SetConfigData", &RemoteConfigManager::SetConfigData);
  t.Method("DisplayAllKeys", &RemoteConfigManager::DisplayAllKeys);
  // Injection is how Construct receives the level flow.
  t.Inject(&RemoteConfigManager::Construct);
}

}  // namespace lumen
