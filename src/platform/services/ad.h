#pragma once
// One ad object of the simulated network: a banner, interstitial, rewarded or app-open ad for
// one ad unit. Created by AdNetwork::CreateAd; every notice arrives on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ad_types.h"
#include "platform/services/service_network.h"

namespace lumen {

class AdNetwork;

class Ad : public std::enable_shared_from_this<Ad> {
 public:
  Ad(AdNetwork& network, AdFormat format, std::string unitId);
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }

  /// Starts loading; the loaded or failed-to-load notice follows after the network's latency.
  /// A load while one is under way replaces it.
  void Load(const AdRequest& request);
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  bool loading() const { return loading_; }
  /// Full-screen ads: plays the ad (opening, then reward-earned and closed, or failed-to-show).
  /// Banners: makes the banner visible (it also shows by itself once loaded).
  void Show();
  /// Banners only: hides it until the next Show.
  void Hide();
  /// Drops the ad: no notice reaches its handlers any more. A showing ad closes silently.
  void Destroy();
  bool destroyed() const { return destroyed_; }
  /// Banner: loaded and not hidden.
  bool visible() const { return format_ == AdFormat::Banner && loaded_ && wantVisible_ && !destroyed_; }
  bool showing() const { return showing_; }
  /// Seconds of the current showing left before its countdown ends (0 when not showing).
  float remaining() const;

  // Notices, called on the main thread; any may be empty.
  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& error)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void(const std::string& error)> OnAdFailedToShow;
  std::function<void()> OnRewardEarned;
  std::function<void()> OnAdClosed;
  std::function<void()> OnImpression;
  std::function<void(const std::string& currency, int64_t valueMicros)> OnPaid;

 private:
  friend class AdNetwork;
  using Self = std::weak_ptr<Ad>;
  // Each step below runs on the main thread, handed over from the network thread.
  void Answer(double latency, std::function<void(Ad&)> step);
  void FinishLoad(uint64_t serial, bool filled);
  void Open(uint64_t serial);
  void CountdownEnded(uint64_t serial);
  void Close(bool silent);

  AdNetwork& network_;
  AliveToken::Watch networkAlive_;
  AdFormat format_;
  std::string unitId_;
  bool loaded_ = false, loading_ = false, destroyed_ = false;
  bool wantVisible_ = true;
  bool showing_ = false, opened_ = false, rewarded_ = false, countdownOver_ = false;
  bool pausedApp_ = false;
  uint64_t loadSerial_ = 0, showSerial_ = 0;
  double showEndsAt_ = 0;
};

}  // namespace lumen
