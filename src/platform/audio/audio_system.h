#pragma once
// Owns the playbacks and the device; advances playback time each frame on unscaled time, so a
// paused game (time scale 0) still hears its menus.
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_device.h"
#include "platform/core/engine_system.h"
#include "platform/core/instance.h"
#include "platform/core/signal.h"

namespace lumen {

class AudioSystem : public EngineSystem {
 public:
  /// `device` null: the null device.
  explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);
  ~AudioSystem() override;

  AudioPlayback* Create(AudioChannel channel, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                        bool persist);
  AudioPlayback* Find(int id) const;
  void StopChannel(AudioChannel c);
  void StopAll();

  float globalVolume = 1;
  float channelVolume[4] = {1, 1, 1, 1};
  /// Pushes volumes to every voice (after a volume change).
  void ApplyVolumes();
  float EffectiveVolume(const AudioPlayback& p) const;

  void OnFrameEnd() override;
  void OnApplicationPause(bool paused) override;
  AudioDevice& device() { return *device_; }
  std::vector<AudioPlayRecord> plays;

  // Used by AudioPlayback.
  void Start(AudioPlayback& p);
  void Halt(AudioPlayback& p);

 private:
  // The audio system made last and still alive.
  friend class Instance<AudioSystem>;
  static AudioSystem* FindInstance(bool) { return current_; }
  static inline AudioSystem* current_ = nullptr;
  AudioSystem* previous_ = nullptr;
  std::unique_ptr<AudioDevice> device_;
  std::map<int, std::unique_ptr<AudioPlayback>> playbacks_;
  int nextId_ = 1;
  ListenerId sceneListener_ = 0;
  bool devicePaused_ = false;
};

}  // namespace lumen
