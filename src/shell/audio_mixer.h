#pragma once
// The game's side of the audio package: plays of synthesised clips on the music, sound and
// interface channels under global volumes, each play a handle that can be paused, resumed,
// restarted and stopped; and a plain source for one sound at a time. Plays follow unscaled
// time, so a headless run (no device) keeps the same record a device run hears.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace lumen {

enum class AudioChannel { Music = 0, Sound = 1, UISound = 2 };

struct AudioPlay {
  int id = 0;
  std::string clip;
  AudioChannel channel = AudioChannel::Sound;
  float volume = 1;
  bool loop = false;
  bool keepAcrossScenes = false;
  bool paused = false;
  bool stopped = false;
  double startedAt = 0;    // unscaled seconds
  double pausedAt = 0;
  double length = 0;       // seconds of one pass of the clip
  int starts = 1;          // times played from the start

  bool IsPlaying() const;
  void Pause();
  void Resume();
  void Play();  // again from the start
  void Stop();
};
using AudioHandle = std::shared_ptr<AudioPlay>;

class AudioMixer {
 public:
  /// The process's mixer. Main thread only.
  static AudioMixer& Get();

  AudioHandle Play(AudioChannel channel, const std::string& clip, float volume, bool loop, bool keepAcrossScenes);
  void StopAll(AudioChannel channel);
  /// Drops the plays not kept across scene changes (music only, as the package does).
  void OnSceneChanged();

  float globalVolume = 1;
  float channelVolume[3] = {1, 1, 1};
  /// What a play sounds at now.
  float EffectiveVolume(const AudioPlay& p) const;

  /// Every play started since the last Clear, oldest first.
  const std::vector<AudioHandle>& plays() const { return plays_; }
  void Clear();

 private:
  std::vector<AudioHandle> plays_;
  int nextId_ = 1;
};

/// A plain audio source (not on a channel) holding one clip.
class AudioSource : public Behaviour {
 public:
  std::string clip;
  float volume = 1;
  void PlayOneShot(const std::string& clip, float volume);
  void Stop();
  bool isPlaying() const { return current_ && current_->IsPlaying(); }
  const AudioHandle& current() const { return current_; }

 private:
  AudioHandle current_;
};

/// Length in seconds of a clip of content/sounds (0 when unknown).
double ClipLength(const std::string& clip);

}  // namespace lumen
