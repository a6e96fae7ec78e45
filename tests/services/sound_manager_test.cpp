// Music and effects through the audio package's recording device.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "screens/view_game_over.h"
#include "screens/view_game_play.h"
#include "screens/view_main_menu.h"
#include "screens/view_setting.h"
#include "shell/game_manager.h"
#include "services/sound_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

// Fixture that looks at sound from two sides: the log of started plays in Audio::plays() and the
// live slots of the running SoundManager. The slot helpers go through SoundManager::instance, so a
// test calls Boot() before using them.
class SoundManagerTest : public GameFixture {
 public:
  // Can give null, which Playing() counts as silent. Code that reads volume(), time() or paused()
  // straight from the result needs a slot that has already been started.
  AudioPlayback* Slot(int i) const { return SoundManager::instance->AudioControls[static_cast<size_t>(i)].playback(); }
  bool Playing(int i) const { return Slot(i) && Slot(i)->IsPlaying(); }
  // Lists clips in the order they were started, including those stopped since, so a track that is
  // started again appears a second time.
  std::vector<std::string> Music() const {
    std::vector<std::string> out;
    for (const auto& p : Audio::plays())
      if (p.channel == AudioChannel::Music) out.push_back(p.clip);
    return out;
  }
  // Counts from the start of the play log, so a test takes the number before a tap and compares
  // the difference.
  size_t Clicks() const {
    size_t n = 0;
    for (const auto& p : Audio::plays())
      if (p.clip == "shell/button_click") ++n;
    return n;
  }
};

// A button clicks once per tap, whether the click comes from its own code or from a
// ButtonClickSound beside it, never from both.
TEST_F(SoundManagerTest, EveryButtonOfTheMenusClicksOncePerTap) {
  // With the policy accepted beforehand, the privacy popup does not stand over the main menu's
  // buttons.
  Prefs::SetString("PrivacyPolicy", "True");
  ASSERT_TRUE(Boot());
  Wait(2.8);
  // The order is a walk through the screens: a button can be tapped only once the one before it
  // has opened its screen. Sound is tapped twice, so that setting ends where it began before the
  // remaining buttons are tried.
  const char* const buttons[] = {
      "/ViewMainMenu/UICanvas/ViewContent/SettingsButton",   "@ViewSetting.sound",
      "@ViewSetting.music",                                  "@ViewSetting.vibration",
      "@ViewSetting.sound",                                  "/ViewSetting/UICanvas/ViewContent/Panel/PrivacyPolicyButton",
      "/ViewSetting/UICanvas/ViewContent/Panel/CloseButton", "/ViewMainMenu/UICanvas/ViewContent/ShopButton",
      "/ViewShop/UICanvas/ViewContent/BackButton",
  };
  for (const char* b : buttons) {
    // Gives the screen opened or closed by the previous tap time to settle.
    Wait(0.5);
    const size_t before = Clicks();
    ASSERT_TRUE(Tap(b)) << lastTapError;
    EXPECT_EQ(Clicks() - before, 1u) << b;
  }
  Wait(2.8);
  // The argument is the delay in seconds before the complete screen; with 0 the screen is up well
  // within the 1.5 s wait.
  GameManager::instance->GameOver(0);
  Wait(1.5);
  const size_t before = Clicks();
  ASSERT_TRUE(Tap("@ViewGameOver.homeButton")) << lastTapError;
  EXPECT_EQ(Clicks() - before, 1u) << "the complete screen's home button";
}

TEST_F(SoundManagerTest, LobbyMusicStartsAFifthOfASecondAfterStartAtAQuarterVolume) {
  ASSERT_TRUE(Boot());
  // The two waits bracket the 0.2 s start: nothing at 0.15 s, one track at 0.25 s.
  Wait(0.15);
  EXPECT_TRUE(Music().empty());
  Wait(0.1);
  ASSERT_EQ(Music(), std::vector<std::string>{"shell/lobby_music"});
  EXPECT_FLOAT_EQ(Audio::plays().back().volume, 0.25f);
  EXPECT_TRUE(Audio::plays().back().loop);
  EXPECT_TRUE(Playing(SoundManager::LobbyMusic));
}

TEST_F(SoundManagerTest, MenuToMetaToLevelToMetaSwitchesMusicAndRestartsTheMetaTrack) {
  ASSERT_TRUE(Boot());
  Wait(0.3);
  ViewMainMenu::instance->LoadMetaScene();
  // Checked with no wait in between: the music switches inside the call, before the scene has
  // changed.
  EXPECT_FALSE(Playing(SoundManager::LobbyMusic));
  EXPECT_TRUE(Playing(SoundManager::MetaMusic));
  EXPECT_FLOAT_EQ(Slot(SoundManager::MetaMusic)->volume(), 0.5f);
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Meta"; }, 10));
  EXPECT_TRUE(Playing(SoundManager::MetaMusic)) << "meta music is kept across the scene change";

  // Remembered so that the return to the meta scene can be shown to reuse this audio and not to
  // create another.
  const int metaId = SoundManager::instance->AudioControls[SoundManager::MetaMusic].audio;
  ViewMainMenu::instance->LoadLevel();  // the gameplay music path of the next-level button
  EXPECT_FALSE(Playing(SoundManager::MetaMusic));
  EXPECT_TRUE(Playing(SoundManager::GameplayMusic));
  EXPECT_FLOAT_EQ(Slot(SoundManager::GameplayMusic)->volume(), 0.25f);
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Level_1"; }, 10));
  Wait(3.1);  // home becomes usable after 3 s only from level 2 on, so call it directly

  ViewGamePlay::instance->HomeButton();
  EXPECT_FALSE(Playing(SoundManager::GameplayMusic));
  Wait(0.05);
  EXPECT_TRUE(Playing(SoundManager::MetaMusic));
  EXPECT_EQ(SoundManager::instance->AudioControls[SoundManager::MetaMusic].audio, metaId) << "the same audio again";
  // The track had already played for some time before the level, so a resumed track would stand
  // far beyond 0.1 s; only a restart gives a position this small after the 0.05 s wait.
  EXPECT_LT(Slot(SoundManager::MetaMusic)->time(), 0.1f) << "from its start";
  // Four starts in all: keeping the meta track across the scene change adds no entry, while coming
  // home adds the second one.
  EXPECT_EQ(Music(), (std::vector<std::string>{"shell/lobby_music", "shell/meta_music", "shell/gameplay_music",
                                               "shell/meta_music"}));
}

TEST_F(SoundManagerTest, WithSoundEffectsOffTheDigSoundIsNotStartedAndEffectsPlayMuted) {
  // Stored before Boot(), so the sound channel already has volume 0 when it is checked.
  Prefs::SetString(ViewSetting::soundPrefrence, "False");
  ASSERT_TRUE(Boot());
  Wait(0.1);
  EXPECT_FLOAT_EQ(Audio::ChannelVolume(AudioChannel::Sound), 0.0f);
  SoundManager::instance->PlayDigSound();
  EXPECT_FALSE(SoundManager::instance->digAudioSource->isPlaying());
  SoundManager::instance->PlayPinPullSound(1);
  EXPECT_TRUE(Playing(SoundManager::PinPull)) << "started, at volume 0";

  // Only the preference changes here, without a restart, so PlayDigSound() has to look at it on
  // each call.
  Prefs::SetString(ViewSetting::soundPrefrence, "True");
  SoundManager::instance->PlayDigSound();
  EXPECT_TRUE(SoundManager::instance->digAudioSource->isPlaying());
  const size_t plays = Audio::plays().size();
  SoundManager::instance->PlayDigSound();
  EXPECT_EQ(Audio::plays().size(), plays) << "not started again while it plays";
}

TEST_F(SoundManagerTest, ItemUpdateSoundsPlayOneSecondLateFromTheFiveItemSlots) {
  ASSERT_TRUE(Boot());
  Wait(0.3);
  // Drops the lobby music from the log, leaving the item sounds as the only entries counted below.
  Audio::ClearPlays();
  // Requests are made at 0 s and 0.5 s. At 0.95 s nothing has played, at 1.05 s the first has, and
  // at 1.55 s both have, so the second request neither replaces nor delays the first.
  SoundManager::instance->PlayItemUpdateSound(1);
  Wait(0.5);
  SoundManager::instance->PlayItemUpdateSound(1);
  Wait(0.45);
  EXPECT_TRUE(Audio::plays().empty());
  Wait(0.1);
  ASSERT_EQ(Audio::plays().size(), 1u);
  Wait(0.5);
  ASSERT_EQ(Audio::plays().size(), 2u);
  // rfind with position 0 can match only at the beginning, which makes this a prefix test.
  for (const auto& p : Audio::plays()) EXPECT_EQ(p.clip.rfind("shell/item_update_", 0), 0u) << p.clip;
}

TEST_F(SoundManagerTest, PauseNamesASlotByNumber) {
  ASSERT_TRUE(Boot());
  Wait(0.3);
  // The text is read as a slot index, and 0 is the lobby music.
  SoundManager::instance->Pause("0");
  EXPECT_TRUE(Slot(SoundManager::LobbyMusic)->paused());
  SoundManager::instance->PlayLobbyMusic(0.25f);
  EXPECT_TRUE(Playing(SoundManager::LobbyMusic)) << "a paused music slot resumes";
  // Text that is no number and a number without a slot raise different exceptions, and both reach
  // the caller.
  EXPECT_THROW(SoundManager::instance->Pause("x"), std::invalid_argument);
  EXPECT_THROW(SoundManager::instance->Pause("17"), std::out_of_range);
}

}  // namespace
}  // namespace lumen::testing
