#pragma once
// A plain sound player on an object, outside the package's channels and global volumes (a
// component that tests the player's settings itself uses one).
#include <string>

#include "platform/core/component.h"

namespace lumen {

class AudioPlayback;

class AudioSource : public Behaviour {
 public:
  std::string clip;  // sounds/ key
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void PlayOneShot(const std::string& clipKey, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  /// The playback of the last Play, while it exists.
  AudioPlayback* playback() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int playback_ = 0;
};

}  // namespace lumen
