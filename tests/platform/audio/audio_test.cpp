/*
 * Checks sound playback from the play calls down to the clip data and the mixer. A play call
 * returns an id and adds a record to a list; the audio system then moves each playback along as
 * the engine steps, so time passes only through StepSeconds and StepFrames. Clips are synthesised
 * from JSON definitions and kept for reuse. The last test opens a mixer device directly, without
 * an engine.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/data_paths.h"
#include "platform/core/engine_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"

namespace lumen {
namespace {

// Each test adds an AudioSystem to its own engine, because the steps would not advance any sound
// without one. The clip cache outlives the engine and is cleared by hand.
class AudioTest : public testing::EngineTest {
 protected:
  AudioTest() {
    engine.AddSystem(std::make_unique<AudioSystem>());
  }
  ~AudioTest() override { AudioClips::Clear(); }
  DataPaths::Scope paths{DataPaths::Get().WithSounds(std::filesystem::path(LUMEN_CONTENT_DIR) / "sounds")};
};

TEST_F(AudioTest, ThePackageRecordsEveryPlayAndHandlesControlThem) {
  // The last two arguments are looping and being kept across scene loads; the scene test below
  // relies on the second.
  int music = Audio::PlayMusic("lobby", 0.25f, true, false);
  int click = Audio::PlayUISound("click", 1);
  ASSERT_NE(music, 0);
  // The records stay in call order, so index 0 is the music and index 1 the click.
  ASSERT_EQ(Audio::plays().size(), 2u);
  EXPECT_EQ(Audio::plays()[0].clip, "lobby");
  EXPECT_EQ(Audio::plays()[0].channel, AudioChannel::Music);
  EXPECT_FLOAT_EQ(Audio::plays()[0].volume, 0.25f);
  EXPECT_TRUE(Audio::plays()[0].loop);

  AudioPlayback* m = Audio::GetAudio(music);
  m->Pause();
  EXPECT_FALSE(m->IsPlaying());
  EXPECT_TRUE(m->paused());
  engine.StepSeconds(1);
  EXPECT_FLOAT_EQ(m->time(), 0);  // paused audio does not advance
  m->Resume();
  EXPECT_TRUE(m->IsPlaying());

  // A one-shot ends with its clip; it can be looked up for a while, then its id reads null.
  engine.StepSeconds(0.2);
  // The click lasts about 0.05 s, so after 0.2 s it has ended but its id still resolves. After 3 s
  // more the id reads null, so code that holds an id must check the result of GetAudio.
  EXPECT_FALSE(Audio::GetAudio(click)->IsPlaying());
  engine.StepSeconds(3);
  EXPECT_EQ(Audio::GetAudio(click), nullptr);
  EXPECT_TRUE(m->IsPlaying());  // the music loops

  Audio::StopAllMusic();
  EXPECT_FALSE(m->IsPlaying());
  m->Play();  // the same audio starts again from the top
  EXPECT_TRUE(m->IsPlaying());
  // Starting the stopped music again adds a third record after the music and the click. Pausing
  // and resuming added none.
  EXPECT_EQ(Audio::plays().size(), 3u);
}

TEST_F(AudioTest, ChannelAndGlobalVolumesMultiply) {
  int s = Audio::PlaySound("click", 0.5f);
  AudioSystem* sys = Instance<AudioSystem>::TryGet();
  Audio::SetGlobalSoundsVolume(0.5f);
  // The sound's own 0.5 times the channel's 0.5 gives 0.25. A global volume of 0 then silences it
  // whatever the other two are.
  EXPECT_FLOAT_EQ(sys->EffectiveVolume(*Audio::GetAudio(s)), 0.25f);
  Audio::SetGlobalVolume(0);
  EXPECT_FLOAT_EQ(sys->EffectiveVolume(*Audio::GetAudio(s)), 0);
  Audio::SetGlobalVolume(1);
  Audio::SetGlobalMusicVolume(0);
  // Music volume is a separate channel, so setting it to 0 leaves the sound at 0.25.
  EXPECT_FLOAT_EQ(sys->EffectiveVolume(*Audio::GetAudio(s)), 0.25f);
  // A plain source ignores the package's volumes.
  GameObject* go = GameObject::Create("Dig");
  auto* src = go->AddComponent<AudioSource>();
  src->clip = "dig";
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(Audio::plays().back().channel, AudioChannel::Source);
  Audio::SetGlobalVolume(0);
  // The global volume has just been set to 0, yet the source still plays at its full 1.
  // StopAllSounds passes it by as well, and it ends only when its clip runs out.
  EXPECT_FLOAT_EQ(sys->EffectiveVolume(*src->playback()), 1);
  Audio::StopAllSounds();
  EXPECT_TRUE(src->isPlaying());
  engine.StepSeconds(0.3);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, AudioNotKeptAcrossScenesStopsWhenASceneLoads) {
  engine.scenes().RegisterScene("Main", [](Scene&) {});
  engine.scenes().RegisterScene("Meta", [](Scene&) {});
  ASSERT_TRUE(engine.scenes().LoadMainScene("Main"));
  int lobby = Audio::PlayMusic("lobby", 0.25f, true, false);
  int meta = Audio::PlayMusic("lobby", 0.5f, true, true);
  engine.scenes().LoadSceneAsync("Meta");
  // The load is asynchronous, so it gets a few frames to finish. The two plays use the same clip
  // and differ in the last argument, which alone decides which one survives.
  engine.StepFrames(5);
  EXPECT_FALSE(Audio::GetAudio(lobby)->IsPlaying());
  EXPECT_TRUE(Audio::GetAudio(meta)->IsPlaying());
}

TEST_F(AudioTest, ClipsAreSynthesisedFromDefinitionsAndBadOnesAreRefused) {
  auto click = AudioClips::Get("click");
  ASSERT_NE(click, nullptr);
  EXPECT_NEAR(click->length(), 0.05f, 1e-3f);
  // Compares the pointers, so a second synthesis with equal samples would fail here.
  EXPECT_EQ(AudioClips::Get("click"), click);  // synthesised once
  // A name that climbs out of the sounds folder gives null, just like an unknown one.
  EXPECT_EQ(AudioClips::Get("../settings/display"), nullptr);
  EXPECT_EQ(AudioClips::Get("no-such-sound"), nullptr);
  // Id 0 means that nothing was started.
  EXPECT_EQ(Audio::PlaySound("no-such-sound"), 0);
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"notes": 3})", "a sound definition is an object with a \"notes\" list"},
      {R"({"notes": [{"wave": "organ"}]})", "note 0: unknown wave \"organ\""},
      {R"({"notes": [{"duration": -1}]})", "note 0: duration must be 0..60 s"},
      {R"({"notes": [{"freq": "high"}]})", "\"freq\" must be a number"},
  };
  // Each definition must throw a runtime_error with exactly this text. A JSON library exception is
  // not a runtime_error, so it would escape the catch and fail the test.
  for (const auto& c : cases) {
    try {
      AudioClips::Synthesize(nlohmann::json::parse(c.json), "x");
      ADD_FAILURE() << c.json;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

}  // namespace
}  // namespace lumen

namespace lumen {
namespace {

TEST(MixerDeviceTest, PlaysPausesAndStopsOnTheDummyDriver) {
  // Must be set before the device opens, as SDL reads the variable when it picks a driver. The
  // dummy driver needs no sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto device = AudioDevice::OpenMixer();
  ASSERT_NE(device, nullptr);
  auto clip = AudioClips::Synthesize(nlohmann::json::parse(R"({"notes": [{"duration": 0.5}]})"), "tone");
  int voice = device->Start(clip, false, 0.5f);
  EXPECT_GE(voice, 0);
  device->Pause(voice);
  device->Resume(voice);
  device->SetVolume(voice, 1);
  device->Stop(voice);
  // A caller may therefore stop a voice without first asking whether it has been let go.
  device->Stop(voice);  // a voice already let go is left alone
  EXPECT_STREQ(device->name(), "mixer");
}

}  // namespace
}  // namespace lumen
