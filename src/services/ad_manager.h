#pragma once
// The one owner of the game's ad placements: a bottom banner, three interstitials (level end,
// restart, return to the meta game) and three rewarded videos, with the counters and rules that
// decide when each may show. Rewards are granted when the app returns to the foreground, to the
// handler of whoever asked for the video.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/core/signal.h"
#include "platform/services/ad.h"

namespace lumen {

enum class VideoRewardType { SkipVideo = 0, DoubleCoin = 1, DecoItem = 2, FreeBear = 3 };
const char* ToString(VideoRewardType t);

/// Ad unit identifiers, from the "units" object of content/settings/ads.json.
struct AdUnitIds {
  std::string banner, interstitial, restartInterstitial, metaInterstitial;
  std::string rewarded, bearRewarded, skipLevelRewarded, appOpen;
  std::vector<std::string> testDeviceIds;
  static AdUnitIds FromSettings();
};

class AdManager : public Behaviour {
 public:
  using ReviveDelegate = std::function<void()>;
  /// The ad manager, from its creation on; null when there is none.
  static inline Instance<AdManager> instance;
  static constexpr const char* NoAds = "no_ads";

  /// Raised with true when the banner is shown again and with false when it is hidden, so that
  /// what sits over it can move clear.
  Signal<bool> BannerShown;
  /// Raised when a level end or restart is the cross promotion's turn instead of an interstitial.
  Signal<> CrossPromotionDue;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  /// "no_ads" (default "false") is "True" or "true".
  static bool IsNoAds();

  void ShowBanner(int levelNo);
  void HideBanner();
  void ShowInterstitial(int levelNo);
  void ShowInterstitialRestart();
  void ShowMetaInterstitial();
  /// The videos: a watched one calls `onReward` when the app is back in front, unless `asker`
  /// has gone meanwhile. A video asked for later replaces the handler.
  void ShowRewardedAd(VideoRewardType type, const Component* asker, ReviveDelegate onReward);
  void ShowBearRewardedAd(VideoRewardType type, const Component* asker, ReviveDelegate onReward);
  void ShowSkipLevelRewardedAd(VideoRewardType type, const Component* asker, ReviveDelegate onReward);
  bool IsRewardedAdLoaded() const;
  bool IsBearRewardedAdLoaded() const;
  bool IsSkipLevelRewardedAdLoaded() const;
  bool IsInterstitialLoaded() const;
  bool IsRestartInterstitialLoaded() const;
  bool IsMetaInterstitialLoaded() const;
  bool IsInterstitialAdStartLevel() const;
  bool IsBannerAdStartLevel() const;
  void ApplyNoAdsPurchased();
  void RemoveAdPurchased();

  void RequestBanner();
  void RequestInterstitial();
  void RequestRestartInterstitial();
  void RequestMetaInterstitial();
  void RequestRewardedAd();
  void RequestBearRewardedAd();
  void RequestSkipLevelRewardedAd();

  // Ad objects; each absent until first requested.
  std::shared_ptr<Ad> bannerView, interstitial, restartInterstitial, metaInterstitial;
  std::shared_ptr<Ad> rewardedAd, bearRewardedAd, skipLevelRewardedAd;

  bool isRewarded = false;
  VideoRewardType rewardType = VideoRewardType::DoubleCoin;
  int gameOverCounter = 0, restartCounter = 0, crossPromotionCounter = 0;
  int cross_promo_ad_interval = 3;
  /// Until a scene or remote configuration sets another.
  static constexpr int kDefaultAdInterval = 2;
  int ad_interval = kDefaultAdInterval;
  int ad_start_level = 1;
  int banner_start_level = 3;
  AdUnitIds units;

  struct InterstitialSlot;
  struct RewardedSlot;

 private:
  void OnSdkInitialized(bool success);
  void Request(const InterstitialSlot& slot);
  void Request(const RewardedSlot& slot);
  void ShowRewarded(const RewardedSlot& slot, VideoRewardType type, const Component* asker, ReviveDelegate onReward);
  void CountedInterstitial(int& counter, int levelNo, const InterstitialSlot& slot);
  void ShowOrRequest(const InterstitialSlot& slot);
  void GrantReward();
  ObjectId rewardAsker_{};
  ReviveDelegate onReward_;
};

}  // namespace lumen
