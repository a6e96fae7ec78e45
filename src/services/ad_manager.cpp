/*
 * Holds one ad object for each placement, keeps it filled from the ad network and decides when an
 * ad may be shown. Awake reads the unit ids, Start initialises the network, and its answer
 * preloads the full-screen placements; closing such an ad requests the next. Placements of one
 * kind differ only in their slot, a set of member pointers and log texts. A reward takes two
 * steps: the ad's callback sets isRewarded, and the return from an application pause calls the
 * stored handler. The no-ads flag stops banners and interstitials but not rewarded videos.
 */
#include "services/ad_manager.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ad_network.h"
#include "platform/save/json_read.h"
#include "platform/save/save_journal.h"
#include "platform/services/service_paths.h"

namespace lumen {

const char* ToString(VideoRewardType t) {
  switch (t) {
    case VideoRewardType::SkipVideo: return "SkipVideo";
    case VideoRewardType::DoubleCoin: return "DoubleCoin";
    case VideoRewardType::DecoItem: return "DecoItem";
    case VideoRewardType::FreeBear: return "FreeBear";
  }
  return "?";
}

AdUnitIds AdUnitIds::FromSettings() {
  AdUnitIds ids;
  const auto j = ServicePaths::LoadSettings("ads.json");
  const SettingsReader r(j, "ads.json");
  const SettingsReader u = r.Section("units");
  u.Read("banner", ids.banner);
  u.Read("interstitial", ids.interstitial);
  u.Read("restartInterstitial", ids.restartInterstitial);
  u.Read("metaInterstitial", ids.metaInterstitial);
  u.Read("rewarded", ids.rewarded);
  u.Read("bearRewarded", ids.bearRewarded);
  u.Read("skipLevelRewarded", ids.skipLevelRewarded);
  u.Read("appOpen", ids.appOpen);
  // Entries that are not strings are skipped, so one wrong entry does not cost the others: ["a",
  // 5, "b"] gives "a" and "b".
  if (auto t = r.Find("testDeviceIds", nlohmann::json::value_t::array))
    for (auto& id : *t)
      if (id.is_string()) ids.testDeviceIds.push_back(id.get<std::string>());
  return ids;
}

// One full-screen placement: its ad object, its unit and its log texts.
struct AdManager::InterstitialSlot {
  // Member pointers let one function serve every slot: this->*slot.ad is the manager's own pointer
  // for the placement, and units.*slot.unit is its id.
  std::shared_ptr<Ad> AdManager::*ad;
  std::string AdUnitIds::*unit;
  const char* loaded;
  const char* failed;
  const char* isNull;
  const char* notLoaded;
};

// The same idea for rewarded videos, with more texts because the opening, a failed show, the
// reward and the close are logged too.
struct AdManager::RewardedSlot {
  std::shared_ptr<Ad> AdManager::*ad;
  std::string AdUnitIds::*unit;
  const char* loaded;
  const char* failed;
  const char* opening;
  const char* failedToShow;
  const char* rewarded;
  const char* closed;
  const char* notLoaded;
};

namespace {

using Slot = AdManager::InterstitialSlot;
using RSlot = AdManager::RewardedSlot;

// The slots are constants at namespace scope because the ad handlers keep their addresses after
// Request has returned; a slot built on the stack would leave those pointers dangling.
const Slot kLevelEnd{&AdManager::interstitial, &AdUnitIds::interstitial, "Interstitial --> OnAdLoaded",
                     "Interstitial --> OnAdFailedToLoad : ", "Interstitial is null", "Interstitial Ad is not loaded"};
const Slot kRestart{&AdManager::restartInterstitial, &AdUnitIds::restartInterstitial,
                    "Restart Interstitial --> OnAdLoaded", "Restart Interstitial --> OnAdFailedToLoad : ",
                    "Restart Interstitial is null", "Restart Interstitial Ad is not loaded"};
const Slot kMeta{&AdManager::metaInterstitial, &AdUnitIds::metaInterstitial, "Meta Interstitial --> OnAdLoaded",
                 "Meta Interstitial --> OnAdFailedToLoad : ", "Meta Interstitial is null",
                 "Meta Interstitial Ad is not loaded"};

const RSlot kGeneral{&AdManager::rewardedAd,
                     &AdUnitIds::rewarded,
                     "HandleRewardedAdLoaded event received",
                     "HandleRewardedAdFailedToLoad event received with message: ",
                     "HandleRewardedAdOpening event received",
                     "HandleRewardedAdFailedToShow event received with message: ",
                     "HandleRewardedAdRewarded event received",
                     "HandleRewardedAdClosed event received",
                     "RewardAd not loaded!"};
const RSlot kBear{&AdManager::bearRewardedAd,
                  &AdUnitIds::bearRewarded,
                  "HandleBearRewardedAdLoaded event received",
                  "HandleBearRewardedAdFailedToLoad event received with message: ",
                  "HandleBearRewardedAdOpening event received",
                  "HandleBearRewardedAdFailedToShow event received with message: ",
                  "HandleBearRewardedAdRewarded event received",
                  "HandleBearRewardedAdClosed event received",
                  "BearRewardAd not loaded!"};
const RSlot kSkip{&AdManager::skipLevelRewardedAd,
                  &AdUnitIds::skipLevelRewarded,
                  "HandleSkipLevelRewardedAdLoaded event received",
                  "HandleSkipLevelRewardedAdFailedToLoad event received with message: ",
                  "HandleSkipLevelRewardedAdOpening event received",
                  "HandleSkipLevelRewardedAdFailedToShow event received with message: ",
                  "HandleSkipLevelRewardedAdRewarded event received",
                  "HandleSkipLevelRewardedAdClosed event received",
                  "SkipLevelRewardAd not loaded!"};

bool Loaded(const std::shared_ptr<Ad>& ad) { return ad && ad->IsLoaded(); }

}  // namespace

void AdManager::Awake() {
  instance = this;
  units = AdUnitIds::FromSettings();
  Instance<AdNetwork>::Require();  // created now, never from inside a system's frame step
}

void AdManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  // Every ad pointer of the manager has to be in this list, so a new placement needs an entry here
  // as well as a slot.
  for (auto* ad : {&bannerView, &interstitial, &restartInterstitial, &metaInterstitial, &rewardedAd, &bearRewardedAd,
                   &skipLevelRewardedAd})
    if (*ad) (*ad)->Destroy();
}

// ApplyNoAdsPurchased writes "True"; the lower-case form is accepted too. Any other text, "TRUE"
// included, leaves ads on.
bool AdManager::IsNoAds() {
  const std::string v = Prefs::GetString(NoAds, "false");
  return v == "True" || v == "true";
}

void AdManager::Start() {
  AdNetwork& network = Instance<AdNetwork>::Require();
  // Rewarded videos play with no-ads too, and their grant comes with the return to the
  // foreground that a full-screen ad's close gives.
  network.SetPauseAppOnFullScreen(true);
  // With no-ads nothing is preloaded. A rewarded video can still be asked for: ShowRewarded finds
  // none loaded and requests one then.
  if (IsNoAds()) return;
  network.SetTestDeviceIds(units.testDeviceIds);
  Ref<AdManager> self(this);
  // The network answers through the main-thread dispatcher, so the requests below run on the
  // main thread.
  network.Initialize([self](bool success) {
    if (auto* m = self.get()) m->OnSdkInitialized(success);
  });
}

void AdManager::OnSdkInitialized(bool success) {
  if (!success) {
    Log::Error("Ad network initialisation failed; ads are requested again when a placement is asked for");
    return;
  }
  // The six full-screen placements are filled here; the banner is left to ShowBanner, which is
  // given the level.
  RequestInterstitial();
  RequestMetaInterstitial();
  RequestRestartInterstitial();
  RequestRewardedAd();
  RequestBearRewardedAd();
  RequestSkipLevelRewardedAd();
}

// Replaces the placement's ad with a new one. The handlers are set before Load, so an early answer
// is not missed. A failed load is only logged; the next ShowOrRequest finds the ad not loaded and
// asks again.
void AdManager::Request(const InterstitialSlot& slot) {
  auto& held = this->*slot.ad;
  if (held) held->Destroy();
  held = Instance<AdNetwork>::Require().CreateAd(AdFormat::Interstitial, units.*slot.unit);
  Ref<AdManager> self(this);
  const Slot* s = &slot;
  held->OnAdLoaded = [s] { Log::Info(s->loaded); };
  held->OnAdFailedToLoad = [s](const std::string& e) { Log::Info("{}{}", s->failed, e); };
  // A shown ad is used up, so closing it fetches the next one. The manager may be gone by then,
  // hence the Ref.
  held->OnAdClosed = [self, s] {
    if (auto* m = self.get()) m->Request(*s);
  };
  held->Load(AdRequest{});
}

void AdManager::Request(const RewardedSlot& slot) {
  // The previous ad object is dropped, not destroyed.
  auto& held = this->*slot.ad;
  held = Instance<AdNetwork>::Require().CreateAd(AdFormat::Rewarded, units.*slot.unit);
  Ref<AdManager> self(this);
  const RSlot* s = &slot;
  held->OnAdLoaded = [s] { Log::Info(s->loaded); };
  held->OnAdFailedToLoad = [s](const std::string& e) { Log::Info("{}{}", s->failed, e); };
  held->OnAdOpening = [s] { Log::Info(s->opening); };
  held->OnAdFailedToShow = [s](const std::string& e) { Log::Info("{}{}", s->failedToShow, e); };
  // Only marks the reward as earned. GrantReward hands it out when the application resumes, so the
  // asker's handler does not run inside this callback.
  held->OnRewardEarned = [self, s] {
    Log::Info(s->rewarded);
    if (auto* m = self.get()) m->isRewarded = true;
  };
  held->OnAdClosed = [self, s] {
    Log::Info(s->closed);
    if (auto* m = self.get()) m->Request(*s);
  };
  held->Load(AdRequest{});
}

void AdManager::RequestInterstitial() { Request(kLevelEnd); }
void AdManager::RequestRestartInterstitial() { Request(kRestart); }
void AdManager::RequestMetaInterstitial() { Request(kMeta); }
void AdManager::RequestRewardedAd() { Request(kGeneral); }
void AdManager::RequestBearRewardedAd() { Request(kBear); }
void AdManager::RequestSkipLevelRewardedAd() { Request(kSkip); }

void AdManager::RequestBanner() {
  if (IsNoAds()) return;
  if (bannerView) bannerView->Destroy();
  // Adaptive, full screen width in portrait, anchored at the bottom: the simulated network
  // draws no banner, so only the placement's lifecycle is modelled.
  bannerView = Instance<AdNetwork>::Require().CreateAd(AdFormat::Banner, units.banner);
  Ref<AdManager> self(this);
  bannerView->OnAdLoaded = [] { Log::Info("Banner --> OnAdLoaded"); };
  bannerView->OnAdFailedToLoad = [](const std::string& e) { Log::Info("Banner --> OnAdFailedToLoad: {}", e); };
  bannerView->OnAdClosed = [self] {
    Log::Info("Banner --> OnAdClosed: ");
    auto* m = self.get();
    if (!m || !m->bannerView) return;
    m->bannerView->Destroy();
    // The emptied pointer makes the next ShowBanner request a new banner instead of showing the
    // closed one.
    m->bannerView.reset();
  };
  bannerView->Load(AdRequest{});
}

void AdManager::ShowBanner(int levelNo) {
  if (IsNoAds() || levelNo < banner_start_level) return;
  if (!bannerView) {
    // The network shows a new banner by itself once it has loaded.
    RequestBanner();
    return;
  }
  bannerView->Show();
  BannerShown.Invoke(true);
}

void AdManager::HideBanner() {
  Log::Info("***** Hide Banner *****");
  if (!bannerView) return;
  bannerView->Hide();
  BannerShown.Invoke(false);
}

// Does not wait for a load: if nothing is ready, this turn passes without an ad, and a new
// request, replacing any ad held, serves a later one.
void AdManager::ShowOrRequest(const InterstitialSlot& slot) {
  auto& held = this->*slot.ad;
  if (Loaded(held)) {
    held->Show();
    return;
  }
  Log::Info(held ? slot.notLoaded : slot.isNull);
  Request(slot);
}

// Both counters rise below the start level too, so the first eligible call can already be due. The
// cross promotion is tested first and leaves `counter` alone, which postpones the interstitial
// instead of losing it. With ad_interval 2, cross_promo_ad_interval 4 and a single caller, call 2
// shows an interstitial, call 4 brings the promotion with `counter` at 2, and call 5 raises it to
// 3 and shows the interstitial.
void AdManager::CountedInterstitial(int& counter, int levelNo, const InterstitialSlot& slot) {
  if (IsNoAds()) return;
  ++counter;
  ++crossPromotionCounter;
  if (levelNo < ad_start_level) return;
  if (crossPromotionCounter >= cross_promo_ad_interval) {
    crossPromotionCounter = 0;
    CrossPromotionDue.Invoke();
    return;
  }
  if (counter >= ad_interval) {
    // Reset before the attempt, so the turn is spent even if no ad was loaded.
    counter = 0;
    ShowOrRequest(slot);
  }
}

void AdManager::ShowInterstitial(int levelNo) { CountedInterstitial(gameOverCounter, levelNo, kLevelEnd); }

void AdManager::ShowInterstitialRestart() {
  CountedInterstitial(restartCounter, Prefs::GetInt("CurrentLevelPreference", 1), kRestart);
}

void AdManager::ShowMetaInterstitial() {
  // Meta ads have no interval: each call from the start level on tries to show one.
  if (IsNoAds() || Prefs::GetInt("CurrentLevelPreference", 1) < ad_start_level) return;
  Log::Info("show meta interstitial");
  ShowOrRequest(kMeta);
}

// One pending reward is shared by all three placements, so a later ask replaces the type, asker
// and handler of an earlier one. The asker is kept as an id, not a pointer, because it may be
// destroyed before the reward is granted.
void AdManager::ShowRewarded(const RewardedSlot& slot, VideoRewardType type, const Component* asker,
                             ReviveDelegate onReward) {
  rewardType = type;
  rewardAsker_ = asker ? asker->id() : ObjectId{};
  onReward_ = std::move(onReward);
  auto& held = this->*slot.ad;
  if (Loaded(held)) {
    held->Show();
    return;
  }
  Log::Info(slot.notLoaded);
  Request(slot);
}

void AdManager::ShowRewardedAd(VideoRewardType type, const Component* asker, ReviveDelegate onReward) {
  ShowRewarded(kGeneral, type, asker, std::move(onReward));
}
void AdManager::ShowBearRewardedAd(VideoRewardType type, const Component* asker, ReviveDelegate onReward) {
  ShowRewarded(kBear, type, asker, std::move(onReward));
}
void AdManager::ShowSkipLevelRewardedAd(VideoRewardType type, const Component* asker, ReviveDelegate onReward) {
  ShowRewarded(kSkip, type, asker, std::move(onReward));
}

bool AdManager::IsRewardedAdLoaded() const { return Loaded(rewardedAd); }
bool AdManager::IsBearRewardedAdLoaded() const { return Loaded(bearRewardedAd); }
bool AdManager::IsSkipLevelRewardedAdLoaded() const { return Loaded(skipLevelRewardedAd); }
bool AdManager::IsInterstitialLoaded() const { return Loaded(interstitial); }
bool AdManager::IsRestartInterstitialLoaded() const { return Loaded(restartInterstitial); }
bool AdManager::IsMetaInterstitialLoaded() const { return Loaded(metaInterstitial); }

// Makes the same comparison as the show methods but does not look at no-ads, so true alone does
// not promise an ad.
bool AdManager::IsInterstitialAdStartLevel() const {
  return Prefs::GetInt("CurrentLevelPreference", 1) >= ad_start_level;
}
bool AdManager::IsBannerAdStartLevel() const {
  return Prefs::GetInt("CurrentLevelPreference", 1) >= banner_start_level;
}

// The flag is stored first, which stops ShowBanner from then on; HideBanner does not test it and
// still takes down the current banner. RemoveAdPurchased hides the banner without storing
// anything.
void AdManager::ApplyNoAdsPurchased() {
  Prefs::SetString(NoAds, "True");
  HideBanner();
}

void AdManager::RemoveAdPurchased() { HideBanner(); }

void AdManager::OnApplicationPause(bool paused) {
  if (!paused) GrantReward();
}

void AdManager::GrantReward() {
  if (!isRewarded) return;
  Log::Error("OnApplicationPause, rewardType :: {}", ToString(rewardType));
  // Cleared before the handler runs, so one earned video gives at most one grant and a later
  // resume finds nothing to do. A dropped grant is used up as well.
  isRewarded = false;
  // Lives until the function returns, so the handler runs while the transaction is open.
  SaveTransaction save;
  // A grant whose asker is gone is dropped.
  if (!onReward_ || (rewardAsker_ && !ObjectRegistry::Lookup(rewardAsker_))) return;
  const ReviveDelegate grant = onReward_;  // a handler that asks for a video replaces onReward_
  grant();
}

LUMEN_COMPONENT(AdManager) {
  t.Base<Behaviour>();
  t.Field("gameOverCounter", &AdManager::gameOverCounter);
  t.Field("restartCounter", &AdManager::restartCounter);
  t.Field("crossPromotionCounter", &AdManager::crossPromotionCounter);
  t.Field("cross_promo_ad_interval", &AdManager::cross_promo_ad_interval);
  t.Field("ad_interval", &AdManager::ad_interval);
  t.Field("ad_start_level", &AdManager::ad_start_level);
  t.Field("banner_start_level", &AdManager::banner_start_level);
  t.Field("isRewarded", &AdManager::isRewarded);
  t.Method("ShowBanner", &AdManager::ShowBanner);
  t.Method("HideBanner", &AdManager::HideBanner);
  t.Method("ShowInterstitial", &AdManager::ShowInterstitial);
  t.Method("ShowInterstitialRestart", &AdManager::ShowInterstitialRestart);
  t.Method("ShowMetaInterstitial", &AdManager::ShowMetaInterstitial);
  t.Method("RequestRewardedAd", &AdManager::RequestRewardedAd);
  t.Method("ApplyNoAdsPurchased", &AdManager::ApplyNoAdsPurchased);
  t.Method("RemoveAdPurchased", &AdManager::RemoveAdPurchased);
}

}  // namespace lumen
