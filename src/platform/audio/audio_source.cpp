/*
 * Plays clips for one object through the audio facade and remembers only the id of its latest
 * Play. Each control looks that id up again, so it does nothing once the playback is gone.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(AudioSource) {
  t.Base<Behaviour>();
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume);
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Method("Play", &AudioSource::Play);
  t.Method("Stop", &AudioSource::Stop);
}

// Stops the former playback first, since its id is about to be overwritten. Volume and loop are
// read now; later changes to the fields need another Play.
void AudioSource::Play() {
  if (AudioPlayback* p = Audio::GetAudio(playback_)) p->Stop();
  playback_ = Audio::Play(AudioChannel::Source, AudioClips::Get(clip), volume, loop, true);
}

// The id is not kept, so Stop, Pause and OnDisable do not reach this sound.
void AudioSource::PlayOneShot(const std::string& clipKey, float volumeScale) {
  Audio::Play(AudioChannel::Source, AudioClips::Get(clipKey), volume * volumeScale, false, true);
}

void AudioSource::Stop() {
  if (AudioPlayback* p = Audio::GetAudio(playback_)) p->Stop();
}
void AudioSource::Pause() {
  if (AudioPlayback* p = Audio::GetAudio(playback_)) p->Pause();
}
void AudioSource::UnPause() {
  if (AudioPlayback* p = Audio::GetAudio(playback_)) p->Resume();
}
AudioPlayback* AudioSource::playback() const { return Audio::GetAudio(playback_); }

bool AudioSource::isPlaying() const {
  AudioPlayback* p = Audio::GetAudio(playback_);
  return p && p->IsPlaying();
}

void AudioSource::OnEnable() {
  if (playOnAwake && !clip.empty()) Play();
}
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace lumen
