// What a player meets at each app start: the privacy popup over the main menu, Play popping in,
// the session count, the box game in place of Play, and the settings that persist.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "screens/privacy_policy_popup.h"
#include "screens/view_main_menu.h"
#include "screens/view_setting.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

// This one path is used to tap the button, to fetch its Button component and to check that its
// object is active, so the tests all mean the same object.
constexpr const char* kPlay = "@ViewMainMenu.playButton";
constexpr const char* kAccept = "/PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/AcceptButton";

class StartUpTest : public GameFixture {
 public:
  // Reads the button itself and sends no tap, so a popup lying over Play makes no difference here.
  // In the first test this is already true while Tap still fails.
  bool PlayInteractable() { return Get<Button>(kPlay)->IsInteractable(); }
  // Counts whole-name matches in the logged events and gives 0 for a name that was never logged,
  // so it can also prove absence. The local copy keeps begin and end in one container.
  size_t Count(const std::string& event) {
    auto e = Events();
    return static_cast<size_t>(std::count(e.begin(), e.end(), event));
  }
};

TEST_F(StartUpTest, FreshInstallShowsThePrivacyPopupOverTheMenuAndPlayPopsInAfterTwoSeconds) {
  ASSERT_TRUE(Boot());
  EXPECT_TRUE(ViewMainMenu::instance->isVisible);
  EXPECT_TRUE(PrivacyPolicyPopup::instance->isVisible);
  // A fresh install has no stored count, so the first start brings it to 1.
  EXPECT_EQ(Prefs::GetInt(ViewMainMenu::sessionCount), 1);

  // 1.9 s stops just short of the two seconds, and the 0.8 s further on reaches 2.7 s, so the two
  // checks stand on either side of the moment Play becomes usable.
  Wait(1.9);
  EXPECT_FALSE(PlayInteractable());
  EXPECT_FALSE(Tap(kPlay)) << "Play cannot be pressed before it has grown";
  Wait(0.8);
  EXPECT_TRUE(PlayInteractable());

  // Play is grown by now, so this tap fails for another reason than the one above. The error text
  // is checked to tell the two apart.
  EXPECT_FALSE(Tap(kPlay));
  EXPECT_NE(lastTapError.find("covered by /PrivacyPolicyPopupCanvas"), std::string::npos) << lastTapError;

  ASSERT_TRUE(Tap(kAccept)) << lastTapError;
  EXPECT_FALSE(PrivacyPolicyPopup::instance->isVisible);
  // Accepting stores the text "True", the value the other tests set beforehand to start without
  // the popup.
  EXPECT_EQ(Prefs::GetString(PrivacyPolicyPopup::isPolicyAccepted), "True");
  ASSERT_TRUE(Tap(kPlay)) << lastTapError;
  EXPECT_EQ(Count("first_play_click"), 1u);
  EXPECT_TRUE(WaitUntil([&] { return ActiveScene() == "Meta"; }, 10));
  EXPECT_EQ(Count("first_launch"), 1u);
}

TEST_F(StartUpTest, ASecondStartCountsTheSessionAndLogsNoFirstTimeEvents) {
  // A stored count of 1 stands for one earlier start, so this boot must bring it to 2.
  Prefs::SetInt(ViewMainMenu::sessionCount, 1);
  Prefs::SetString(PrivacyPolicyPopup::isPolicyAccepted, "True");
  ASSERT_TRUE(Boot());
  EXPECT_FALSE(PrivacyPolicyPopup::instance->isVisible);
  EXPECT_EQ(Prefs::GetInt(ViewMainMenu::sessionCount), 2);
  Wait(2.7);
  ASSERT_TRUE(Tap(kPlay)) << lastTapError;
  // Gives events logged a little after the tap time to arrive, or the zero counts below could pass
  // too early.
  Wait(1);
  EXPECT_EQ(Count("first_play_click"), 0u);
  EXPECT_EQ(Count("first_launch"), 0u);
}

TEST_F(StartUpTest, ThreeCollectedCuttersOfferTheBoxGameInsteadOfPlay) {
  Prefs::SetString(GameManager::openBoxPreference, "true");
  Prefs::SetInt(GameManager::totalCutterDetectedPreference, 3);
  Prefs::SetString(PrivacyPolicyPopup::isPolicyAccepted, "True");
  ASSERT_TRUE(Boot());
  Wait(1.1);  // the loading screen's start-up hide
  EXPECT_FALSE(Find(kPlay)->activeSelf());
  ASSERT_TRUE(Tap("@ViewMainMenu.openBoxButton")) << lastTapError;
  // Taking the offer uses it up: the count goes from 3 to 0 and the flag to "false", and the two
  // buttons change places at once, with no wait in between.
  EXPECT_EQ(Prefs::GetInt(GameManager::totalCutterDetectedPreference), 0);
  EXPECT_EQ(Prefs::GetString(GameManager::openBoxPreference), "false");
  EXPECT_TRUE(Find(kPlay)->activeSelf()) << "Play comes back";
  EXPECT_FALSE(Find("@ViewMainMenu.openBoxButton")->activeSelf());
}

TEST_F(StartUpTest, SettingsTogglesPersistAndSetTheVolumes) {
  Prefs::SetString(PrivacyPolicyPopup::isPolicyAccepted, "True");
  ASSERT_TRUE(Boot());
  Wait(1.1);
  ASSERT_TRUE(Tap("/ViewMainMenu/UICanvas/ViewContent/SettingsButton")) << lastTapError;
  ASSERT_TRUE(ViewSetting::instance->isVisible);
  ASSERT_TRUE(Tap("@ViewSetting.music")) << lastTapError;
  // Nothing was stored for music before the tap, so a missing value counts as on and the first tap
  // turns it off. The second tap must bring back "True" and full volume.
  EXPECT_EQ(Prefs::GetString(ViewSetting::musicPrefrence), "False");
  EXPECT_FLOAT_EQ(Audio::ChannelVolume(AudioChannel::Music), 0);
  EXPECT_EQ(Get<Image>("@ViewSetting.musicIcon")->sprite, "shell/icon_music_off");
  ASSERT_TRUE(Tap("@ViewSetting.music")) << lastTapError;
  EXPECT_EQ(Prefs::GetString(ViewSetting::musicPrefrence), "True");
  EXPECT_FLOAT_EQ(Audio::ChannelVolume(AudioChannel::Music), 1);

  ASSERT_TRUE(Tap("@ViewSetting.vibration")) << lastTapError;
  EXPECT_EQ(Prefs::GetString(ViewSetting::vibrationPrefrence), "False");
  // The default "unset" can come back only when the key is missing, which shows that toggling
  // music and vibration wrote nothing for sound.
  EXPECT_EQ(Prefs::GetString(ViewSetting::soundPrefrence, "unset"), "unset") << "only its own preference";
  EXPECT_EQ(Get<Image>("@ViewSetting.vibration")->sprite, "shell/toggle_off");

  ASSERT_TRUE(Tap("@ViewSetting.sound")) << lastTapError;
  EXPECT_FLOAT_EQ(Audio::ChannelVolume(AudioChannel::Sound), 0);
  // Saves and then reads the file through a second store, so the values are proved to be on disk
  // and not just in memory.
  ASSERT_TRUE(store->Save());
  auto reopened = PrefsStore::Open(dir / "prefs.json");
  EXPECT_EQ(reopened.GetString(ViewSetting::soundPrefrence), "False");
  EXPECT_EQ(reopened.GetString(ViewSetting::vibrationPrefrence), "False");
}

TEST_F(StartUpTest, ADamagedToggleValueIsReportedAndCountsAsOn) {
  Prefs::SetString(ViewSetting::soundPrefrence, "maybe");
  Prefs::SetString(PrivacyPolicyPopup::isPolicyAccepted, "True");
  ASSERT_TRUE(Boot());
  Wait(0.1);
  EXPECT_FLOAT_EQ(Audio::ChannelVolume(AudioChannel::Sound), 0) << "only \"True\" turns sound on at start";
  // Calls the handler directly, as the settings screen is not open. It takes "maybe" as on and
  // therefore stores "False", although start-up gave the same text volume 0. The report must
  // appear once over the whole run, start-up included.
  ViewSetting::instance->SoundClicked();
  EXPECT_EQ(Prefs::GetString(ViewSetting::soundPrefrence), "False");
  EXPECT_EQ(log.Count("not True or False"), 1u);
}

// Both privacy buttons hand the policy's address to the device's opener (the browser in the
// window; headless runs only log it).
TEST_F(StartUpTest, ThePrivacyButtonsOpenThePolicyInTheDevicesBrowser) {
  ASSERT_TRUE(Boot());
  const std::string link = PrivacyPolicyPopup::instance->link;
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  ASSERT_EQ(link.rfind("https://", 0), 0u) << link;
  ASSERT_TRUE(Tap("/PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/PolicyLink")) << lastTapError;
  EXPECT_EQ(openedLinks, std::vector<std::string>{link});
  // The popup covers the menu, so it has to be accepted before the settings button can be reached.
  ASSERT_TRUE(Tap(kAccept)) << lastTapError;
  Wait(1.1);
  ASSERT_TRUE(Tap("/ViewMainMenu/UICanvas/ViewContent/SettingsButton")) << lastTapError;
  ASSERT_TRUE(Tap("/ViewSetting/UICanvas/ViewContent/Panel/PrivacyPolicyButton")) << lastTapError;
  EXPECT_EQ(openedLinks, (std::vector<std::string>{link, link}));
  EXPECT_EQ(log.Count("open link: " + link), 2u);
}

}  // namespace
}  // namespace lumen::testing
