/*
 * Runs the simulated ad network on the engine's stepped clock and checks which notices an ad
 * gives, when and in what order. A test installs a network, creates an ad, hooks its callbacks,
 * calls Load and steps past the latency before calling Show. Notices travel through the dispatch
 * queue owned by the fixture, so most need frames to pass before they are heard.
 */
#include "platform/services/ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/core/engine_fixture.h"
#include "platform/core/main_thread_dispatcher.h"

namespace lumen::testing {
namespace {

class AdNetworkTest : public EngineTest {
 public:
  // Installs a network with fixed timings, overwriting whatever the caller set for them: a load
  // takes 0.5 s and a rewarded ad lasts 3 s.
  AdNetwork& Network(AdNetworkSettings s) {
    s.loadLatency = 0.5;
    s.rewardedSeconds = 3;
    return AdNetwork::Install(std::move(s));
  }
  // Declared before `scope`, which refers to it, so that it is also destroyed after it.
  DispatchQueue queue;
  DispatchScope scope{queue};
};

// Stands in for the window's overlay: remembers what it was asked to draw.
class RecordingOverlay : public AdOverlay {
 public:
  // Keeps the whole presentation, including its close callback, so a test can press the button
  // later.
  void Open(const AdPresentation& ad) override { open = ad; }
  void Close() override { closed = true; }
  AdPresentation open;
  bool closed = false;
};

TEST_F(AdNetworkTest, ScriptedOutcomesComeFirstThenTheFillRate) {
  AdNetworkSettings s;
  // The first two loads take these results in order. The third finds the script used up and falls
  // to the fill rate, where 0 means no fill.
  s.script["unit"] = {false, true};
  s.fillRate = 0;
  auto& network = Network(s);
  auto ad = network.CreateAd(AdFormat::Interstitial, "unit");
  std::string seen;
  ad->OnAdLoaded = [&] { seen += "loaded;"; };
  ad->OnAdFailedToLoad = [&](const std::string& e) { seen += "failed:" + e + ";"; };
  for (int i = 0; i < 3; ++i) {
    ad->Load(AdRequest{});
    EXPECT_FALSE(ad->IsLoaded());
    engine.StepSeconds(0.4);
    // 0.4 s is short of the 0.5 s latency, so `seen` is empty in the first round and otherwise
    // still holds earlier outcomes; the next 0.2 s delivers this round's.
    EXPECT_EQ(seen.empty(), i == 0) << "nothing before the latency";
    engine.StepSeconds(0.2);
  }
  EXPECT_EQ(seen, "failed:No fill;loaded;failed:No fill;");
}

TEST_F(AdNetworkTest, NoticesArriveOnTheMainThread) {
  auto& network = Network({});
  const auto mainThread = std::this_thread::get_id();
  std::thread::id initOn, loadOn;
  network.Initialize([&](bool ok) {
    EXPECT_TRUE(ok);
    initOn = std::this_thread::get_id();
  });
  auto ad = network.CreateAd(AdFormat::Rewarded, "r");
  ad->OnAdLoaded = [&] { loadOn = std::this_thread::get_id(); };
  ad->Load(AdRequest{});
  engine.StepSeconds(1);
  EXPECT_TRUE(network.initialized());
  EXPECT_EQ(initOn, mainThread);
  EXPECT_EQ(loadOn, mainThread);
}

TEST_F(AdNetworkTest, ShowingAnAdThatIsNotLoadedFailsToShow) {
  auto& network = Network({});
  auto ad = network.CreateAd(AdFormat::Interstitial, "i");
  std::string error;
  ad->OnAdFailedToShow = [&](const std::string& e) { error = e; };
  ad->Show();
  // Show does not need to report at once; the frames let the failure notice arrive.
  engine.StepFrames(2);
  EXPECT_EQ(error, "Ad is not ready");
  EXPECT_EQ(network.ShowingAd(), nullptr);
}

TEST_F(AdNetworkTest, InTheWindowTheOverlayCountsDownAndItsCloseButtonEndsTheAd) {
  auto& network = Network({});
  RecordingOverlay overlay;
  network.SetOverlay(&overlay);
  network.SetPauseAppOnFullScreen(true);
  auto ad = network.CreateAd(AdFormat::Rewarded, "r");
  std::string seen;
  ad->OnAdOpening = [&] { seen += "opening;"; };
  ad->OnRewardEarned = [&] { seen += "reward;"; };
  ad->OnAdClosed = [&] { seen += "closed;"; };
  ad->Load(AdRequest{});
  engine.StepSeconds(1);
  ad->Show();
  engine.StepFrames(2);
  EXPECT_EQ(overlay.open.format, AdFormat::Rewarded);
  EXPECT_FLOAT_EQ(overlay.open.seconds, 3);
  EXPECT_GT(ad->remaining(), 2.9f);
  // Well past the 3 s countdown: the reward has been given, yet the ad stays open and the app
  // stays paused.
  engine.StepSeconds(5);
  EXPECT_EQ(seen, "opening;reward;") << "the window waits for the close button";
  EXPECT_TRUE(engine.applicationPaused());
  // The close callback takes effect immediately; the checks below run without another frame.
  overlay.open.close();
  EXPECT_EQ(seen, "opening;reward;closed;");
  EXPECT_TRUE(overlay.closed);
  EXPECT_FALSE(engine.applicationPaused());
  // The overlay is a local object, so the network must drop its pointer before the test ends.
  network.SetOverlay(nullptr);
}

TEST_F(AdNetworkTest, DestroyedAdHearsNothingMore) {
  auto& network = Network({});
  auto ad = network.CreateAd(AdFormat::Interstitial, "i");
  bool heard = false;
  ad->OnAdLoaded = [&] { heard = true; };
  ad->Load(AdRequest{});
  // The load is still under way at this point; its answer comes due during the step below and must
  // reach nobody.
  ad->Destroy();
  engine.StepSeconds(1);
  EXPECT_FALSE(heard);
  EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(AdNetworkTest, DriverClosesTheShowingAd) {
  auto& network = Network({});
  // With nothing showing there is nothing to close, and the call says so.
  EXPECT_FALSE(network.CloseShowingAd());
  auto ad = network.CreateAd(AdFormat::Interstitial, "i");
  bool closed = false;
  ad->OnAdClosed = [&] { closed = true; };
  ad->Load(AdRequest{});
  engine.StepSeconds(1);
  ad->Show();
  engine.StepFrames(2);
  EXPECT_EQ(network.ShowingAd(), ad);
  // Without an overlay to press a button on, the network itself ends the ad, and OnAdClosed has
  // run by the time the call returns.
  EXPECT_TRUE(network.CloseShowingAd());
  EXPECT_TRUE(closed);
  EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
}

TEST(AdNetworkSettingsTest, ReadsTheSettingsFile) {
  auto s = AdNetworkSettings::FromJson(nlohmann::json::parse(R"({
    "loadLatency": 2, "fillRate": 0.5, "watchRewardedToReward": false,
    "durations": {"rewarded": 30}, "script": {"u": ["fill", "no_fill"]}})"));
  EXPECT_DOUBLE_EQ(s.loadLatency, 2);
  EXPECT_DOUBLE_EQ(s.fillRate, 0.5);
  EXPECT_FALSE(s.watchRewardedToReward);
  EXPECT_FLOAT_EQ(s.rewardedSeconds, 30);
  // "fill" becomes true and "no_fill" false, in the order of the file.
  EXPECT_EQ(s.script["u"], (std::deque<bool>{true, false}));
}

}  // namespace
}  // namespace lumen::testing
