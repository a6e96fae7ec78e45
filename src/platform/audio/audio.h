#pragma once
// The audio package: music, sound and interface channels under global volumes. Each play makes
// an AudioPlayback with an id; the id (or a Ref) finds it again while it exists. Effective
// volume = the playback's volume × its channel's volume × the global volume. Playbacks not kept
// across scene changes stop when a scene loads. Main thread only; needs an AudioSystem.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace lumen {

struct AudioClip;
class AudioSystem;

enum class AudioChannel { Music = 0, Sound = 1, UISound = 2, Source = 3 };

class AudioPlayback final : public Object {
 public:
  int id() const { return id_; }
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  AudioChannel channel() const { return channel_; }
  float volume() const { return volume_; }
  void SetVolume(float v);
  bool loop() const { return loop_; }
  bool persist() const { return persist_; }

  bool IsPlaying() const { return state_ == State::Playing; }
  bool paused() const { return state_ == State::Paused; }
  /// Plays from the start (again).
  void Play();
  void Pause();
  void Resume();
  void Stop();
  /// Seconds into the clip.
  float time() const { return position_; }
  std::string GetName() const override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  AudioSystem* system_ = nullptr;
  int id_ = 0, voice_ = -1;
  std::shared_ptr<const AudioClip> clip_;
  AudioChannel channel_ = AudioChannel::Sound;
  float volume_ = 1, position_ = 0, finishedAt_ = 0;
  bool loop_ = false, persist_ = false;
  State state_ = State::Stopped;
};

/// One recorded play: what the tests read.
struct AudioPlayRecord {
  std::string clip;
  AudioChannel channel;
  float volume;
  bool loop;
};

class Audio {
 public:
  /// Plays `clip` (a sounds/ key) and returns its id; 0 when the clip is missing or no audio
  /// system runs.
  static int PlayMusic(const std::string& clip, float volume = 1, bool loop = true, bool persist = false);
  static int PlaySound(const std::string& clip, float volume = 1, bool loop = false, bool persist = false);
  static int PlayUISound(const std::string& clip, float volume = 1);
  static int Play(AudioChannel channel, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                  bool persist);
  /// The playback with this id, or null once it is gone.
  static AudioPlayback* GetAudio(int id);

  static void StopAll();
  static void StopAllMusic();
  static void StopAllSounds();
  static void StopAllUISounds();

  static float globalVolume();
  static void SetGlobalVolume(float v);
  static float ChannelVolume(AudioChannel c);
  static void SetChannelVolume(AudioChannel c, float v);
  static void SetGlobalMusicVolume(float v) { SetChannelVolume(AudioChannel::Music, v); }
  static void SetGlobalSoundsVolume(float v) { SetChannelVolume(AudioChannel::Sound, v); }
  static void SetGlobalUISoundsVolume(float v) { SetChannelVolume(AudioChannel::UISound, v); }

  /// Every play since the audio system started (or since ClearPlays), oldest first.
  static const std::vector<AudioPlayRecord>& plays();
  static void ClearPlays();
};

}  // namespace lumen
