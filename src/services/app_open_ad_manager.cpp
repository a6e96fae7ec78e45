/*
 * Keeps one app-open ad ready and shows it when the app returns to the front. LoadAd fills
 * loading_, and the loaded callback moves that ad to `ad` and stamps loadTime. Showing uses the ad
 * up: both closing it and failing to show it drop `ad` and start the next load.
 */
#include "services/app_open_ad_manager.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/services/ad_network.h"
#include "services/ad_manager.h"

namespace lumen {

void AppOpenAdManager::Awake() {
  instance = this;
  if (appOpenUnitId.empty()) appOpenUnitId = AdUnitIds::FromSettings().appOpen;
  LoadAd();
}

void AppOpenAdManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (ad) ad->Destroy();
  if (loading_) loading_->Destroy();
}

// At most one load is pending: a new call destroys the ad still in loading_ first. The ad already
// held in `ad` stays until the new one has loaded.
void AppOpenAdManager::LoadAd() {
  // Portrait, with a new empty request.
  if (loading_) loading_->Destroy();
  loading_ = Instance<AdNetwork>::Require().CreateAd(AdFormat::AppOpen, appOpenUnitId);
  Ref<AppOpenAdManager> self(this);
  // The callback is stored in the ad itself, so a shared_ptr captured here would keep the ad alive
  // through its own handler.
  std::weak_ptr<Ad> weak = loading_;
  loading_->OnAdLoaded = [self, weak] {
    auto* m = self.get();
    auto loaded = weak.lock();
    if (!m || !loaded) return;
    m->ad = loaded;
    m->loadTime = Clock::Now();
    // loading_ is emptied only if it still holds this ad, so that a newer request is not dropped.
    if (m->loading_ == loaded) m->loading_.reset();
  };
  loading_->OnAdFailedToLoad = [](const std::string& e) { Log::Info("Failed to load the ad. (reason: {})", e); };
  loading_->Load(AdRequest{});
}

// loadTime means something only while `ad` is set, hence the order of the tests. The limit is
// exclusive: an ad 14399 seconds old may show, one of 14400 may not.
bool AppOpenAdManager::IsAdAvailable() const {
  return ad && DateTime::SecondsBetween(loadTime, Clock::Now()) < kMaxAdAgeSeconds;
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
  // Coming back from our own full-screen ad is not a return from the background: showing an
  // app-open ad right after every interstitial or video would stack ads on the player.
  if (paused) return;
  if (auto* network = Instance<AdNetwork>::TryGet(); network && network->resumingFromAd()) return;
  ShowAdIfAvailable();
}

// Does nothing without a fresh ad or while one is on screen. The handlers are attached before
// Show, so that none of its events is missed.
void AppOpenAdManager::ShowAdIfAvailable() {
  if (!IsAdAvailable() || isShowingAd) return;
  Ref<AppOpenAdManager> self(this);
  ad->OnAdClosed = [self] {
    Log::Info("Closed app open ad");
    if (auto* m = self.get()) {
      m->ad.reset();
      m->isShowingAd = false;
      m->LoadAd();
    }
  };
  ad->OnAdFailedToShow = [self](const std::string& e) {
    Log::Info("Failed to present the ad (reason: {})", e);
    if (auto* m = self.get()) {
      m->ad.reset();
      m->LoadAd();
    }
  };
  ad->OnAdOpening = [self] {
    Log::Info("Displayed app open ad");
    // Set when the ad really opens, not when Show is called, so a request to show that never opens
    // does not set it.
    if (auto* m = self.get()) m->isShowingAd = true;
  };
  ad->OnImpression = [] { Log::Info("Recorded ad impression"); };
  ad->OnPaid = [](const std::string& currency, int64_t value) {
    Log::Info("Received paid event. (currency: {}, value: {}", currency, value);
  };
  ad->Show();
}

LUMEN_COMPONENT(AppOpenAdManager) {
  t.Base<Behaviour>();
  t.Field("appOpenUnitId", &AppOpenAdManager::appOpenUnitId);
  t.Field("isShowingAd", &AppOpenAdManager::isShowingAd);
}

}  // namespace lumen
