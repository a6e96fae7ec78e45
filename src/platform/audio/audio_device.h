#pragma once
// Where playing clips are heard. The mixer device plays them through SDL2_mixer; the null
// device (headless runs, tests, no sound card) is silent. Playback state is kept by the audio
// system either way, so both behave the same to game code.
#include <memory>
#include <string>

namespace lumen {

struct AudioClip;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// Starts `clip`; returns a voice number (-1 when none is free).
  virtual int Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void Stop(int voice) = 0;
  virtual const char* name() const = 0;

  /// The SDL2_mixer device, or null (logged) when no audio device opens.
  static std::unique_ptr<AudioDevice> OpenMixer();
  static std::unique_ptr<AudioDevice> Null();
};

}  // namespace lumen
