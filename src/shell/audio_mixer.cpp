/*
 * Models playback as timestamps on the unscaled clock: whether a play is sounding is worked out
 * from its start time, clip length and flags whenever asked. The mixer appends each play to a
 * shared record, where stopping only marks the entry and Clear removes it. AudioSource keeps its
 * single play outside that record, so the mixer's stops and volumes do not reach it.
 */
#include "shell/audio_mixer.h"

#include <algorithm>

#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "shell/sound_synth.h"

namespace lumen {

bool AudioPlay::IsPlaying() const {
  if (stopped || paused) return false;
  // A loop ignores the length; a one-shot of an unknown clip has length 0 and so never counts as
  // playing.
  return loop || Time::unscaledTimeAsDouble() - startedAt < length;
}

void AudioPlay::Pause() {
  if (!IsPlaying()) return;
  paused = true;
  pausedAt = Time::unscaledTimeAsDouble();
}

void AudioPlay::Resume() {
  if (!paused) return;
  paused = false;
  // Shifts the start by the time spent paused: started at 10, paused at 12 and resumed at 20 gives
  // 18, so 2 seconds still count as played.
  startedAt += Time::unscaledTimeAsDouble() - pausedAt;
}

void AudioPlay::Play() {
  paused = stopped = false;
  startedAt = Time::unscaledTimeAsDouble();
  starts += 1;
}

void AudioPlay::Stop() { stopped = true; }

AudioMixer& AudioMixer::Get() {
  static AudioMixer mixer;
  return mixer;
}

AudioHandle AudioMixer::Play(AudioChannel channel, const std::string& clip, float volume, bool loop, bool keepAcrossScenes) {
  auto p = std::make_shared<AudioPlay>();
  p->id = nextId_++;
  p->clip = clip;
  p->channel = channel;
  p->volume = volume;
  p->loop = loop;
  p->keepAcrossScenes = keepAcrossScenes;
  p->startedAt = Time::unscaledTimeAsDouble();
  p->length = ClipLength(clip);
  plays_.push_back(p);
  return p;
}

void AudioMixer::StopAll(AudioChannel channel) {
  for (auto& p : plays_)
    if (p->channel == channel) p->Stop();
}

void AudioMixer::OnSceneChanged() {
  for (auto& p : plays_)
    if (p->channel == AudioChannel::Music && !p->keepAcrossScenes) p->Stop();
}

float AudioMixer::EffectiveVolume(const AudioPlay& p) const {
  return globalVolume * channelVolume[static_cast<int>(p.channel)] * p.volume;
}

void AudioMixer::Clear() {
  // Handles held elsewhere stay valid through shared ownership, and nextId_ runs on, so ids are
  // not reused.
  plays_.clear();
  globalVolume = 1;
  std::fill(std::begin(channelVolume), std::end(channelVolume), 1.0f);
}

void AudioSource::PlayOneShot(const std::string& c, float v) {
  // A plain source is not on a channel: it plays at its own volume only.
  current_ = std::make_shared<AudioPlay>();
  current_->clip = c;
  current_->volume = v * volume;
  current_->startedAt = Time::unscaledTimeAsDouble();
  current_->length = ClipLength(c);
}

void AudioSource::Stop() {
  if (current_) current_->Stop();
}

double ClipLength(const std::string& clip) {
  const SoundDefinition* d = SoundLibrary::Find(clip);
  return d ? d->Length() : 0.0;
}

LUMEN_COMPONENT(AudioSource) {
  t.Base<Behaviour>();
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume);
}

}  // namespace lumen
