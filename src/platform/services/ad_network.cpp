/*
 * Holds what the simulated ads share: settings, initialisation, load outcomes and the full-screen
 * slot. FindInstance reuses the installed service or builds one from ads.json. Ads made by
 * CreateAd refer back to the network and call NextFill when a load starts and SecondsOf when they
 * open. The network keeps them only weakly, so the caller must own each ad for as long as it is
 * needed.
 */
#include "platform/services/ad_network.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/save/json_read.h"
#include "platform/services/service_call.h"
#include "platform/services/service_paths.h"

namespace lumen {

AdNetworkSettings AdNetworkSettings::FromJson(const nlohmann::json& j) {
  AdNetworkSettings s;
  if (!j.is_object()) return s;
  const SettingsReader r(j, "ads.json", "network.");
  r.Read("initLatency", s.initLatency);
  r.Read("initSucceeds", s.initSucceeds);
  r.Read("loadLatency", s.loadLatency);
  r.Read("fillRate", s.fillRate);
  r.Read("watchRewardedToReward", s.watchRewardedToReward);
  r.Read("seed", s.seed);
  const SettingsReader d = r.Section("durations");
  d.Read("interstitial", s.interstitialSeconds);
  d.Read("rewarded", s.rewardedSeconds);
  d.Read("appOpen", s.appOpenSeconds);
  if (auto sc = r.Find("script", nlohmann::json::value_t::object))
    for (auto& [unit, outcomes] : sc->items()) {
      if (!outcomes.is_array()) continue;
      // Any string other than "fill" is a miss, while a non-string is skipped and takes no turn:
      // ["fill", "none", 3] becomes filled, then not filled.
      for (auto& o : outcomes)
        if (o.is_string()) s.script[unit].push_back(o.get<std::string>() == "fill");
    }
  return s;
}

// settings_ must stay declared before random_, because the seed is read from the member.
AdNetwork::AdNetwork(AdNetworkSettings settings) : settings_(std::move(settings)), random_(settings_.seed) {}
AdNetwork::~AdNetwork() = default;

AdNetwork* AdNetwork::FindInstance(bool create) {
  if (auto* n = FindService<AdNetwork>()) return n;
  if (!create) return nullptr;
  auto json = ServicePaths::LoadSettings("ads.json");
  const SettingsReader r(json, "ads.json");
  return &Install(AdNetworkSettings::FromJson(r.Section("network").json()));
}

AdNetwork& AdNetwork::Install(AdNetworkSettings settings) { return InstallService<AdNetwork>(std::move(settings)); }

// Pending scripts are replaced too, but load counts and an initialisation result already given
// stay as they are.
void AdNetwork::Configure(AdNetworkSettings settings) {
  settings_ = std::move(settings);
  random_.Seed(settings_.seed);
}

void AdNetwork::Initialize(std::function<void(bool)> done) {
  if (done) initWaiters_.push_back(std::move(done));
  auto finish = [this] {
    // The list is moved out first because a waiter may call Initialize again, which appends to
    // initWaiters_ during the loop.
    auto waiters = std::move(initWaiters_);
    initWaiters_.clear();
    for (auto& w : waiters) w(initResult_);
  };
  // A call made while the first answer is pending only joins the queue and is served by that
  // answer.
  if (initStarted_) {
    // Already answered: later callers hear the same result on the next frame.
    if (initAnswered_) AnswerOnMain(0, alive_.watch(), finish);
    return;
  }
  initStarted_ = true;
  AnswerOnMain(settings_.initLatency, alive_.watch(), [this, finish] {
    // Set before the waiters run, so an Initialize call from inside one schedules its own answer.
    // The success setting is read here, not when initialisation began.
    initAnswered_ = true;
    initResult_ = initialized_ = settings_.initSucceeds;
    finish();
  });
}

std::shared_ptr<Ad> AdNetwork::CreateAd(AdFormat format, std::string unitId) {
  auto ad = std::make_shared<Ad>(*this, format, std::move(unitId));
  std::erase_if(ads_, [](const std::weak_ptr<Ad>& w) { return w.expired(); });
  ads_.push_back(ad);
  return ad;
}

bool AdNetwork::CloseShowingAd() {
  auto ad = showing_.lock();
  if (!ad) return false;
  ad->Close(false);
  return true;
}

int AdNetwork::CloseBanners() {
  int n = 0;
  for (auto& w : ads_)
    if (auto ad = w.lock(); ad && ad->visible()) {
      // Hidden before the notice, so the handler already sees it as not visible; it stays hidden
      // until the next Show.
      ad->wantVisible_ = false;
      Fire(ad->OnAdClosed);
      ++n;
    }
  return n;
}

int AdNetwork::LoadCount(const std::string& unitId) const {
  auto it = loads_.find(unitId);
  return it == loads_.end() ? 0 : it->second;
}

int AdNetwork::VisibleBanners() const {
  int n = 0;
  for (auto& w : ads_)
    if (auto ad = w.lock(); ad && ad->visible()) ++n;
  return n;
}

bool AdNetwork::NextFill(const std::string& unitId) {
  if (auto it = settings_.script.find(unitId); it != settings_.script.end() && !it->second.empty()) {
    bool filled = it->second.front();
    it->second.pop_front();
    return filled;
  }
  if (settings_.fillRate >= 1) return true;
  if (settings_.fillRate <= 0) return false;
  return random_.Value() < settings_.fillRate;
}

float AdNetwork::SecondsOf(AdFormat format) const {
  switch (format) {
    case AdFormat::Rewarded: return settings_.rewardedSeconds;
    case AdFormat::AppOpen: return settings_.appOpenSeconds;
    // Banners don't get here, since Show returns before opening them.
    default: return settings_.interstitialSeconds;
  }
}

}  // namespace lumen
