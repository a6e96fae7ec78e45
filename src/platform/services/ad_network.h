#pragma once
// The simulated ad network SDK: asynchronous initialisation, ad objects by unit id, loads with a
// latency and a fill rate (or a scripted sequence of outcomes per unit), full-screen ads that
// pause the app while they show.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/instance.h"
#include "platform/core/random.h"
#include "platform/services/ad.h"
#include "platform/services/ad_types.h"
#include "platform/services/service_network.h"

namespace lumen {

/// Seconds are unscaled engine time.
struct AdNetworkSettings {
  double initLatency = 0.3;
  bool initSucceeds = true;
  double loadLatency = 1.0;
  double fillRate = 1.0;
  /// Per unit id, outcomes used by its next loads in order (true = filled); then the fill rate.
  std::map<std::string, std::deque<bool>> script;
  float interstitialSeconds = 5, rewardedSeconds = 15, appOpenSeconds = 5;
  /// Whether the viewer watches a rewarded video until its reward.
  bool watchRewardedToReward = true;
  uint64_t seed = 1;

  /// Reads the "network" object of ads.json; missing keys keep their defaults.
  static AdNetworkSettings FromJson(const nlohmann::json& network);
};

class AdNetwork : public EngineSystem {
 public:
  explicit AdNetwork(AdNetworkSettings settings);
  ~AdNetwork() override;

  /// Installs a network with these settings, replacing the settings of one already there.
  static AdNetwork& Install(AdNetworkSettings settings);

  /// Replaces the settings (and reseeds the fill draws).
  void Configure(AdNetworkSettings settings);
  AdNetworkSettings& settings() { return settings_; }

  /// Initialises once; `done(success)` runs on the main thread. Later calls answer at once
  /// (next frame) with the first result.
  void Initialize(std::function<void(bool success)> done);
  bool initialized() const { return initialized_; }
  /// While on, the app gets the pause notice (true) when a full-screen ad opens and the
  /// resume notice (false) when it closes.
  void SetPauseAppOnFullScreen(bool on) { pauseApp_ = on; }
  bool pauseAppOnFullScreen() const { return pauseApp_; }
  void SetTestDeviceIds(std::vector<std::string> ids) { testDeviceIds_ = std::move(ids); }
  const std::vector<std::string>& testDeviceIds() const { return testDeviceIds_; }

  std::shared_ptr<Ad> CreateAd(AdFormat format, std::string unitId);

  /// The full-screen ad on screen, if any.
  std::shared_ptr<Ad> ShowingAd() const { return showing_.lock(); }
  /// The driver's `ad close`: closes the full-screen ad on screen. False when none shows.
  bool CloseShowingAd();
  /// Closes every visible banner (as when the player comes back from a banner's landing page).
  int CloseBanners();
  /// True while the app is told it is back in the foreground because a full-screen ad closed.
  bool resumingFromAd() const { return resumingFromAd_; }
  /// Number of loads started for `unitId` so far.
  int LoadCount(const std::string& unitId) const;
  /// Banners currently on screen.
  int VisibleBanners() const;

  /// The window's overlay for full-screen ads; null headless. The caller keeps it alive.
  void SetOverlay(AdOverlay* overlay) { overlay_ = overlay; }
  AdOverlay* overlay() const { return overlay_; }

 private:
  // The running engine's network, created on first use from content/settings/ads.json (the
  // data dir may override it). Main thread only.
  friend class Instance<AdNetwork>;
  static AdNetwork* FindInstance(bool create);
  friend class Ad;
  bool NextFill(const std::string& unitId);
  float SecondsOf(AdFormat format) const;

  AdNetworkSettings settings_;
  RandomSource random_;
  AliveToken alive_;
  bool initialized_ = false, initStarted_ = false, initResult_ = false, initAnswered_ = false;
  std::vector<std::function<void(bool)>> initWaiters_;
  bool pauseApp_ = false;
  std::vector<std::string> testDeviceIds_;
  std::vector<std::weak_ptr<Ad>> ads_;
  std::weak_ptr<Ad> showing_;
  std::map<std::string, int> loads_;
  AdOverlay* overlay_ = nullptr;
  bool resumingFromAd_ = false;
};

}  // namespace lumen
