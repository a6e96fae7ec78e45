#pragma once
// Lives that refill over time: a maximum, one life back per refill period, and a local
// notification (a log line on desktop) announced for the moment the lives are full again.
// State lives in the preference store; time comes from Clock. Main thread only.
#include <cstdint>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/instance.h"

namespace lumen {

struct LivesSettings {
  int maxLives = 5;
  int64_t refillSeconds = 1800;
  std::string notificationTitle = "Lives are full";
  std::string notificationText = "Your lives are full again. Come back and play!";
  /// content/settings/lives.json, merged with the data dir's copy (ServicePaths::LoadSettings).
  static LivesSettings FromSettings();
};

class Lives {
 public:
  static constexpr const char* kCountKey = "lives_count";
  static constexpr const char* kRefillStartKey = "lives_refill_start";

  explicit Lives(LivesSettings settings) : settings_(std::move(settings)) {}

  /// Lives now, after crediting every refill period that has passed.
  int Count();
  /// Takes one life; false (nothing changes) when none is left. Schedules the notification.
  bool ConsumeLife();
  /// Seconds until the next life comes back; 0 when full.
  int64_t SecondsToNextLife();
  const LivesSettings& settings() const { return settings_; }

 private:
  // The process's lives, with the settings read when first made.
  friend class Instance<Lives>;
  static Lives* FindInstance(bool create);
  void Refill(DateTime now);
  LivesSettings settings_;
};

}  // namespace lumen
