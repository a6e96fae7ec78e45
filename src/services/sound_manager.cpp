/*
 * Plays music and effects from a table of slots, each holding a clip name and the id of its latest
 * playback. The named play methods choose a slot and pass it to PlayMusic or PlaySound, which
 * store the new id so that later resume and pause calls can find the playback. Digging uses an
 * audio source of its own. Awake must have sized the table before any sound is played, because
 * those methods index it unchecked.
 */
#include "services/sound_manager.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_manager.h"
#include "platform/core/timer.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"

namespace lumen {

// A slot is written in the scene as its clip name.
AudioPlayback* AudioControl::playback() const { return audio ? Audio::GetAudio(audio) : nullptr; }

// Only the clip name is saved; the playback id has meaning only while the game runs.
void to_json(nlohmann::json& j, const AudioControl& c) { j = c.clip; }
void from_json(const nlohmann::json& j, AudioControl& c) { c.clip = j.get<std::string>(); }

void SoundManager::Awake() {
  instance = this;
  if (AudioControls.size() < kSlots)
    Log::Error("{}: SoundManager needs {} sound slots, the scene gives {}", gameObject()->Path(), kSlots,
               AudioControls.size());
  // Pads a short table with empty slots so that every named slot can be indexed, and keeps entries
  // beyond kSlots.
  AudioControls.resize(std::max(AudioControls.size(), kSlots));
}

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundManager::Start() { StartCoroutine(StartLobby()); }

Routine SoundManager::StartLobby() {
  co_await WaitForSeconds(0.2f);
  PlayLobbyMusic(0.25f);
}

void SoundManager::PlayMusic(int slot, float volume, bool keepAcrossScenes) {
  AudioControl& c = AudioControls[static_cast<size_t>(slot)];
  // A track whose playback still exists is resumed or played again instead of created twice. The
  // volume and keepAcrossScenes arguments have no effect in that case.
  if (AudioPlayback* p = c.playback()) {
    if (p->paused())
      p->Resume();
    else
      p->Play();
    return;
  }
  // Reached when the slot has no id yet, or when its id no longer leads to a playback.
  c.audio = Audio::PlayMusic(c.clip, volume, true, keepAcrossScenes);
  // Follows the music created last; resuming an existing track does not change it.
  gamePlaySound = c.audio;
}

// Lobby music alone passes false for keepAcrossScenes; the gameplay and meta tracks pass true.
void SoundManager::PlayLobbyMusic(float volume) { PlayMusic(LobbyMusic, volume, false); }
void SoundManager::PlayGameplayMusic(float volume) { PlayMusic(GameplayMusic, volume, true); }
void SoundManager::PlayMetaMusic(float volume) { PlayMusic(MetaMusic, volume, true); }

void SoundManager::StopAllMusic() { Audio::StopAllMusic(); }
void SoundManager::StopAllSounds() { Audio::StopAllSounds(); }
void SoundManager::StopAllUISounds() { Audio::StopAllUISounds(); }

void SoundManager::PlaySound(int slot, float volume) {
  AudioControl& c = AudioControls[static_cast<size_t>(slot)];
  // Every call replaces the stored id, so pausing this slot reaches only the latest of several
  // overlapping sounds.
  c.audio = Audio::PlaySound(c.clip, volume);
}

void SoundManager::PlayButtonSound(float volume) { PlaySound(ButtonClick, volume); }
void SoundManager::GameSuccessSound(float volume) { PlaySound(GameSuccess, volume); }
void SoundManager::PlayPinPullSound(float volume) { PlaySound(PinPull, volume); }
void SoundManager::PlayHoneycombSound(float volume) { PlaySound(Honeycomb, volume); }
void SoundManager::PlayBearRewardSound(float volume) { PlaySound(BearReward, volume); }
void SoundManager::PlayBearCollectSound(float volume) { PlaySound(BearCollect, volume); }
void SoundManager::PlayAreaUnlockSound(float volume) { PlaySound(AreaUnlock, volume); }

void SoundManager::PlayCoverRemoveSound(float volume) {
  // The sound is started later by the timer, when the manager may already be gone, hence the Ref
  // and its check.
  Ref<SoundManager> self(this);
  Timer::Schedule(this, 1, [self, volume] {
    if (auto* s = self.get()) s->PlaySound(CoverRemove, volume);
  });
}

void SoundManager::PlayItemUpdateSound(float volume) {
  Ref<SoundManager> self(this);
  Timer::Schedule(this, 1, [self, volume] {
    // The + 1 lets the last slot be drawn as well, as the upper bound is exclusive: for slots 5 to
    // 7 the call would be Range(5, 8). The draw happens when the timer fires, not when the sound
    // is requested.
    if (auto* s = self.get()) s->PlaySound(Random::Range(int(ItemUpdateFirst), int(ItemUpdateLast) + 1), volume);
  });
}

void SoundManager::PlayDigSound() {
  AudioSource* dig = digAudioSource.get();
  // This source is played directly and not through Audio::PlaySound, so the effects toggle is read
  // here.
  if (!dig || !Prefs::GetToggle("SFXPrefrence") || dig->isPlaying()) return;
  // Play (not a one-shot) so that isPlaying keeps a second dig from stacking on this one.
  dig->clip = AudioControls[Dig].clip;
  dig->volume = 1;
  dig->loop = false;
  dig->Play();
}

void SoundManager::StopDigSound() {
  if (AudioSource* dig = digAudioSource.get()) dig->Stop();
}

void SoundManager::GlobalVolumeChanged(float value) { Audio::SetGlobalVolume(value); }

void SoundManager::GlobalMusicVolumeChanged(float value) {
  Audio::SetGlobalMusicVolume(value);
  Log::Info("music volume changed:{}", value);
}

void SoundManager::GlobalSoundVolumeChanged(float value) {
  Audio::SetGlobalSoundsVolume(value);
}

AudioControl& SoundManager::SlotAt(const std::string& text) {
  size_t used = 0;
  // Throws by itself when the text does not start with a number or the number does not fit an int.
  const int index = std::stoi(text, &used);
  // stoi stops at the first character it cannot use: "3x" yields 3 with one of two characters
  // read, and is rejected here.
  if (used != text.size()) throw std::invalid_argument("\"" + text + "\" is not a slot number");
  // Tested before the cast, which would turn -1 into a huge index and hide the real value from the
  // message.
  if (index < 0) throw std::out_of_range("slot " + text + " is outside the sound table");
  // An index past the end throws out_of_range, so callers get a valid slot or an exception.
  return AudioControls.at(static_cast<size_t>(index));
}

void SoundManager::Pause(const std::string& audioControlIDStr) {
  AudioControl& c = SlotAt(audioControlIDStr);
  // A slot that is not playing is left alone, but a malformed slot number still throws.
  if (AudioPlayback* p = c.playback(); p && p->IsPlaying()) p->Pause();
}

void SoundManager::PauseBGMusic(const std::string& audioControlIDStr) {
  AudioControl& c = SlotAt(audioControlIDStr);
  // Unlike Pause, this does not ask first whether the playback is running.
  if (AudioPlayback* p = c.playback()) p->Pause();
}

LUMEN_COMPONENT(SoundManager) {
  t.Base<Behaviour>();
  t.Field("AudioControls", &SoundManager::AudioControls);
  t.Field("digAudioSource", &SoundManager::digAudioSource);
  t.Method("PlayLobbyMusic", &SoundManager::PlayLobbyMusic);
  t.Method("PlayGameplayMusic", &SoundManager::PlayGameplayMusic);
  t.Method("PlayMetaMusic", &SoundManager::PlayMetaMusic);
  t.Method("StopAllMusic", &SoundManager::StopAllMusic);
  t.Method("StopAllSounds", &SoundManager::StopAllSounds);
  t.Method("StopAllUISounds", &SoundManager::StopAllUISounds);
  t.Method("PlayButtonSound", &SoundManager::PlayButtonSound);
  t.Method("GlobalVolumeChanged", &SoundManager::GlobalVolumeChanged);
  t.Method("GlobalMusicVolumeChanged", &SoundManager::GlobalMusicVolumeChanged);
  t.Method("GlobalSoundVolumeChanged", &SoundManager::GlobalSoundVolumeChanged);
  // Both pause methods take the slot number as text, such as "3", which SlotAt parses.
  t.Method("Pause", &SoundManager::Pause);
  t.Method("PauseBGMusic", &SoundManager::PauseBGMusic);
}

}  // namespace lumen
