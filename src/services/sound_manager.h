#pragma once
// Every sound of the game goes through here: a table of 17 slots (one clip each), three looping
// music slots, fire-and-forget effects on the sound channel, two effects that sound one second
// late, and a separate source for the digging sound, which tests the sound setting itself.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/core/object.h"

namespace lumen {

class AudioSource;
class AudioPlayback;

/// One slot of the sound table: the clip (a sound definition key under content/sounds) and the
/// id of the audio last played from it (0 until first played).
struct AudioControl {
  std::string clip;
  int audio = 0;
  AudioPlayback* playback() const;
};

class SoundManager : public Behaviour {
 public:
  static constexpr size_t kSlots = 17;
  enum Slot : int {
    LobbyMusic = 0, ButtonClick = 1, GameSuccess = 2, GameplayMusic = 3, MetaMusic = 4, PinPull = 5,
    Honeycomb = 6, BearReward = 7, BearCollect = 8, Dig = 9, CoverRemove = 10, ItemUpdateFirst = 11,
    ItemUpdateLast = 15, AreaUnlock = 16
  };

  static inline Instance<SoundManager> instance;

  std::vector<AudioControl> AudioControls;
  Ref<AudioSource> digAudioSource;
  int gamePlaySound = 0;
  int gameSound = 0, digSound = 0;

  void Awake() override;
  void OnDestroy() override;
  /// 0.2 s after the first update: the lobby music at 0.25.
  void Start() override;

  void PlayLobbyMusic(float volume);
  void PlayGameplayMusic(float volume);
  void PlayMetaMusic(float volume);
  void StopAllMusic();
  void StopAllSounds();
  void StopAllUISounds();

  void PlayButtonSound(float volume);
  void GameSuccessSound(float volume);
  void PlayPinPullSound(float volume);
  void PlayHoneycombSound(float volume);
  void PlayBearRewardSound(float volume);
  void PlayBearCollectSound(float volume);
  void PlayAreaUnlockSound(float volume);
  /// One second late, through the shared Timer.
  void PlayCoverRemoveSound(float volume);
  /// One second late: one of slots 11..15 picked at random.
  void PlayItemUpdateSound(float volume);
  /// Unless "SFXPrefrence" reads as off or the dig source is playing.
  void PlayDigSound();
  void StopDigSound();

  void GlobalVolumeChanged(float value);
  void GlobalMusicVolumeChanged(float value);
  void GlobalSoundVolumeChanged(float value);
  /// `audioControlIDStr` is a slot index; throws std::invalid_argument / std::out_of_range.
  void Pause(const std::string& audioControlIDStr);
  void PauseBGMusic(const std::string& audioControlIDStr);

 private:
  void PlayMusic(int slot, float volume, bool keepAcrossScenes);
  void PlaySound(int slot, float volume);
  AudioControl& SlotAt(const std::string& text);
  Routine StartLobby();
};

}  // namespace lumen
