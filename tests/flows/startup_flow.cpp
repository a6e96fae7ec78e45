// Start-up: a fresh install shows the main menu under the privacy notice and fetches remote
// configuration, whose values only take effect at the next start; that second start finds a
// newer build announced (and a new ad interval) and raises the update message 3 s in, whose
// button opens the store page.
#include "flows/flow.h"

namespace lumen::testing {
namespace {

class StartupFlow : public Flow {};

constexpr const char* kFirstStart = R"(# the first frame: the main menu is the one level screen up
frames 1
expect field @ViewMainMenu.isVisible = true
expect field @ViewGamePlay.isVisible = false
expect field @ViewGameFail.isVisible = false
expect field @ViewGameOver.isVisible = false
expect field @ViewSetting.isVisible = false
expect field @ViewShop.isVisible = false
expect field @ViewBoxGame.isVisible = false
expect field @ViewLoading.isVisible = false
# the privacy notice covers it until accepted
expect field @PrivacyPolicyPopup.isVisible = true
wait 3.5
# remote configuration fetched a newer build, but a first start runs on the defaults
expect field @GameManager.isOlderVersion = false
expect field @GameManager.target_build_version = 1.0.0
expect field @AdManager.ad_interval = 2
expect field @MessagePopup.isVisible = false
expect pref session_count = 1
expect analytics 20 = first_launch
tap /PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/AcceptButton
wait 1
expect field @PrivacyPolicyPopup.isVisible = false
expect pref PrivacyPolicy = True
)";

constexpr const char* kSecondStart = R"(# accepted once: no notice any more
frames 1
expect field @PrivacyPolicyPopup.isVisible = false
expect pref session_count = 2
# the values fetched last time are applied: this build is older than the announced one
wait 2.5
expect field @GameManager.target_build_version = 9.0
expect field @GameManager.isOlderVersion = true
expect field @AdManager.ad_interval = 3
expect field @MessagePopup.isVisible = false
# three seconds after start the update message comes up
wait 1
expect field @MessagePopup.isVisible = true
expect text /MessagePopupCanvas/MessagePopup/Header/title = Update
expect text /MessagePopupCanvas/MessagePopup/message = "New version available, please update the game to have latest features!"
expect text /MessagePopupCanvas/MessagePopup/button/Label = Update
tap /MessagePopupCanvas/MessagePopup/button
)";

TEST_F(StartupFlow, FirstStartRunsOnDefaultsAndTheSecondAnnouncesTheUpdate) {
  Server({{"build_version", "9.0"}, {"ad_interval", 3}});
  Walk(kFirstStart);
  EXPECT_NE(log.find("Fetch completed successfully!"), std::string::npos) << Report();

  Walk(kSecondStart);
  EXPECT_EQ(log.find("first_launch"), std::string::npos) << "only a first start is a first launch\n" << Report();
  EXPECT_NE(log.find("open link: https://play.google.com/store/apps/details?id=com.zavortek.lumenhaus"),
            std::string::npos)
      << Report();
}

// A server that cannot be reached (or that announces nothing newer) leaves the defaults: no
// update message at any start.
TEST_F(StartupFlow, NoUpdateMessageWithoutANewerBuild) {
  const std::string quiet = "wait 4\nexpect field @GameManager.isOlderVersion = false\n"
                            "expect field @MessagePopup.isVisible = false\n";
  Walk(quiet);  // no server file: the network is down
  EXPECT_NE(log.find("Fetch encountered an error!"), std::string::npos) << Report();
  Server({{"build_version", "1.0.0"}});
  Walk(quiet);
  Walk(quiet + "expect field @GameManager.target_build_version = 1.0.0\n");
}

}  // namespace
}  // namespace lumen::testing
