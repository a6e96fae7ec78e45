#pragma once
// Registers the remotely tunable settings' defaults once analytics is ready, fetches once per
// start and writes the active values into the ad manager, the level flow and the review
// prompt. The values fetched in one start take effect at the next.
#include <string>

#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"
#include "platform/services/remote_config_service.h"

namespace lumen {

class GameFlow;

class RemoteConfigManager : public Behaviour {
 public:
  static inline Instance<RemoteConfigManager> instance;
  /// "YYYY-MM-DDTHH:MM:SS": when the festival ends.
  static constexpr const char* kFestivalEndDateKey = "festival_end_date";
  /// The active (else default) festival end text; empty without the service or a value.
  static std::string FestivalEndDate();

  /// The level flow that takes the build version.
  void Construct(GameFlow* flow);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetDefaultData();
  void FetchDataAsync();
  void FetchDataComplete(const ConfigTask& task);
  void SetConfigData();
  ConfigValue GetValue(const std::string& key) const;
  void DisplayAllKeys();

  bool DataLoaded = false;
  Ref<GameFlow> flow;

 private:
  ListenerId analyticsListener_ = 0;
};

}  // namespace lumen
