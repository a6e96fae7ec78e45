/*
 * Carries one simulated ad through its life as a chain of delayed steps: Load leads to FinishLoad,
 * and Show leads to Open, CountdownEnded and Close. FinishLoad, Open and CountdownEnded carry the
 * serial of the load or showing that started them, so a step left over from an earlier round does
 * nothing. The network supplies fill outcomes, durations and the overlay, and its showing_ slot
 * keeps a second full-screen ad from starting.
 */
#include "platform/services/ad.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/services/ad_network.h"
#include "platform/services/service_call.h"

namespace lumen {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "app-open";
  }
  return "?";
}

Ad::Ad(AdNetwork& network, AdFormat format, std::string unitId)
    : network_(network), networkAlive_(network.alive_.watch()), format_(format), unitId_(std::move(unitId)) {}

// The waiting step holds the ad weakly, so a pending answer never keeps a dropped ad alive. The ad
// must be owned by a shared_ptr: otherwise weak_from_this() is empty and no step would run.
void Ad::Answer(double latency, std::function<void(Ad&)> step) {
  if (!AliveToken::Alive(networkAlive_)) return;
  Self self = weak_from_this();
  AnswerOnMain(latency, networkAlive_, [self, step = std::move(step)] {
    // Held for the whole step: a handler may drop the last owner of this ad.
    if (auto ad = self.lock(); ad && !ad->destroyed_) step(*ad);
  });
}

void Ad::Load(const AdRequest&) {
  if (destroyed_ || !AliveToken::Alive(networkAlive_)) return;
  ++network_.loads_[unitId_];
  // The outcome is drawn when the load starts, so a replaced load still uses up its turn. With
  // "fill" then a miss scripted, two quick loads report only the miss.
  const bool filled = network_.NextFill(unitId_);
  loading_ = true;
  loaded_ = false;
  const uint64_t serial = ++loadSerial_;
  Answer(network_.settings_.loadLatency, [serial, filled](Ad& ad) { ad.FinishLoad(serial, filled); });
}

void Ad::FinishLoad(uint64_t serial, bool filled) {
  if (serial != loadSerial_) return;  // a newer load replaced this one
  loading_ = false;
  loaded_ = filled;
  if (filled)
    Fire(OnAdLoaded);
  else
    Fire(OnAdFailedToLoad, std::string("No fill"));
}

void Ad::Show() {
  if (destroyed_ || !AliveToken::Alive(networkAlive_)) return;
  if (format_ == AdFormat::Banner) {
    wantVisible_ = true;
    return;
  }
  std::string refusal;
  if (!loaded_)
    refusal = "Ad is not ready";
  else if (network_.ShowingAd())
    refusal = "Another full-screen ad is showing";
  if (!refusal.empty()) {
    Answer(0, [refusal](Ad& ad) { Fire(ad.OnAdFailedToShow, refusal); });
    return;
  }
  // A shown ad is used up: the next showing needs a new load.
  loaded_ = false;
  // Claimed before Open runs, so another ad's Show in the same frame is already refused.
  showing_ = true;
  opened_ = rewarded_ = countdownOver_ = false;
  network_.showing_ = weak_from_this();
  const uint64_t serial = ++showSerial_;
  Answer(0, [serial](Ad& ad) { ad.Open(serial); });
}

void Ad::Hide() {
  if (format_ == AdFormat::Banner) wantVisible_ = false;
}

void Ad::Destroy() {
  if (destroyed_) return;
  // Even a silent close has to run, since it frees the network's slot, shuts the overlay and lifts
  // the pause.
  if (showing_) Close(true);
  destroyed_ = true;
  loaded_ = loading_ = false;
}

float Ad::remaining() const {
  // Between Show and Open, showEndsAt_ still belongs to the previous showing.
  if (!showing_ || !opened_) return 0;
  double left = showEndsAt_ - Time::unscaledTimeAsDouble();
  return left > 0 ? static_cast<float>(left) : 0.0f;
}

void Ad::Open(uint64_t serial) {
  if (!showing_ || serial != showSerial_) return;
  opened_ = true;
  const float seconds = network_.SecondsOf(format_);
  showEndsAt_ = Time::unscaledTimeAsDouble() + seconds;
  // Remembered per showing, so Close undoes exactly the pause made here even if the network's
  // setting changes meanwhile.
  pausedApp_ = network_.pauseApp_;
  if (pausedApp_) Instance<Engine>::Require().SetApplicationPaused(true);
  Fire(OnAdOpening);
  Fire(OnImpression);
  Fire(OnPaid, std::string("USD"), int64_t{10000});
  if (network_.overlay_) {
    Self self = weak_from_this();
    network_.overlay_->Open(AdPresentation{format_, unitId_, seconds, [self] {
                                             if (auto ad = self.lock()) ad->Close(false);
                                           }});
  }
  Answer(seconds, [serial](Ad& ad) { ad.CountdownEnded(serial); });
}

void Ad::CountdownEnded(uint64_t serial) {
  if (!showing_ || serial != showSerial_) return;
  countdownOver_ = true;
  if (format_ == AdFormat::Rewarded && network_.settings_.watchRewardedToReward) {
    rewarded_ = true;
    Fire(OnRewardEarned);
  }
  // In the window the viewer closes the ad with the overlay's button.
  if (!network_.overlay_) Close(false);
}

void Ad::Close(bool silent) {
  if (!showing_) return;
  // Flags and slot are cleared before any handler runs: a nested Close returns at once, and an
  // OnAdClosed handler can already show another ad.
  showing_ = false;
  const bool wasOpen = opened_;
  opened_ = false;
  if (network_.showing_.lock().get() == this) network_.showing_.reset();
  if (wasOpen && network_.overlay_) network_.overlay_->Close();
  if (!silent) Fire(OnAdClosed);
  // The app comes back to the foreground after the ad's own closed notice.
  if (wasOpen && pausedApp_) {
    // Raised only around the resume call, so code reacting to it can tell this return from an
    // ordinary one.
    network_.resumingFromAd_ = true;
    Instance<Engine>::Require().SetApplicationPaused(false);
    network_.resumingFromAd_ = false;
  }
}

}  // namespace lumen
