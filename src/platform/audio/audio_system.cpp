/*
 * Keeps playbacks in a map by id, tracks their state and position, and drives the device's voices
 * to match. The static Audio calls find the current system, create a playback and start it; the
 * playback's own methods reach the system through system_. OnFrameEnd advances positions by the
 * frame clock, not by asking the device, so a playback without a voice (-1) runs and ends like the
 * others. It also erases finished ones after a delay, so callers should keep the id and look it up
 * again, not hold the pointer.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace lumen {

namespace {
constexpr float kKeepFinished = 2;  // seconds a finished effect stays findable by id
}

// Becomes the current system and remembers the one before it, which the destructor puts back. The
// listener captures this, so it has to be removed before the object goes.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : previous_(current_), device_(device ? std::move(device) : AudioDevice::Null()) {
  current_ = this;
  if (Engine* e = Instance<Engine>::TryGet())
    sceneListener_ = e->scenes().sceneLoaded.AddListener([this](Scene*, LoadSceneMode) {
      for (auto& [_, p] : playbacks_)
        if (!p->persist_ && p->state_ != AudioPlayback::State::Stopped) p->Stop();
    });
}

AudioSystem::~AudioSystem() {
  if (Engine* e = Instance<Engine>::TryGet()) e->scenes().sceneLoaded.RemoveListener(sceneListener_);
  // Voices are stopped while the device and the playbacks still exist.
  StopAll();
  playbacks_.clear();
  if (current_ == this) current_ = previous_;
}

// Only registers a stopped playback; Start makes it sound. Ids count up from 1, which leaves 0
// free to mean that nothing was played. A volume above 1 is kept here and limited in
// EffectiveVolume.
AudioPlayback* AudioSystem::Create(AudioChannel channel, std::shared_ptr<const AudioClip> clip, float volume,
                                   bool loop, bool persist) {
  auto p = std::make_unique<AudioPlayback>();
  p->system_ = this;
  p->id_ = nextId_++;
  p->clip_ = std::move(clip);
  p->channel_ = channel;
  p->volume_ = std::max(0.0f, volume);
  p->loop_ = loop;
  p->persist_ = persist;
  AudioPlayback* raw = p.get();
  playbacks_[raw->id_] = std::move(p);
  return raw;
}

AudioPlayback* AudioSystem::Find(int id) const {
  auto it = playbacks_.find(id);
  return it == playbacks_.end() ? nullptr : it->second.get();
}

// A playback at 0.8 on a channel at 0.5 under a global 0.5 comes out at 0.2. Source skips both
// factors. The clamp comes last, so a playback at 2 on a channel at 0.5 still reaches 1.
float AudioSystem::EffectiveVolume(const AudioPlayback& p) const {
  float v = p.volume_;
  if (p.channel_ != AudioChannel::Source) v *= channelVolume[static_cast<int>(p.channel_)] * globalVolume;
  return std::clamp(v, 0.0f, 1.0f);
}

void AudioSystem::Start(AudioPlayback& p) {
  // Releases the voice of an earlier run; otherwise a replay would leave it sounding with its
  // number lost.
  Halt(p);
  p.position_ = 0;
  p.state_ = AudioPlayback::State::Playing;
  p.voice_ = device_->Start(p.clip_, p.loop_, EffectiveVolume(p));
  // A clip started in the background has to wait until the app returns.
  if (devicePaused_ && p.voice_ >= 0) device_->Pause(p.voice_);
  plays.push_back({p.clip_->name, p.channel_, p.volume_, p.loop_});
}

void AudioSystem::Halt(AudioPlayback& p) {
  if (p.voice_ >= 0) device_->Stop(p.voice_);
  p.voice_ = -1;
}

void AudioSystem::StopChannel(AudioChannel c) {
  for (auto& [_, p] : playbacks_)
    if (p->channel_ == c) p->Stop();
}

void AudioSystem::StopAll() {
  for (auto& [_, p] : playbacks_) p->Stop();
}

void AudioSystem::ApplyVolumes() {
  for (auto& [_, p] : playbacks_)
    if (p->voice_ >= 0) device_->SetVolume(p->voice_, EffectiveVolume(*p));
}

void AudioSystem::OnFrameEnd() {
  float dt = Time::unscaledDeltaTime();
  float now = Time::unscaledTime();
  for (auto it = playbacks_.begin(); it != playbacks_.end();) {
    AudioPlayback& p = *it->second;
    if (p.state_ == AudioPlayback::State::Playing && !devicePaused_) {
      p.position_ += dt;
      float len = p.clip_->length();
      // Subtracting keeps the overshoot: 3.2 s in a 1.5 s loop becomes 0.2. An empty clip takes
      // the other branch, since subtracting 0 would never end.
      if (p.loop_ && len > 0) {
        while (p.position_ >= len) p.position_ -= len;
      } else if (p.position_ >= len) {
        p.state_ = AudioPlayback::State::Stopped;
        p.voice_ = -1;  // the device let the voice go when the clip ended
        p.finishedAt_ = now;
      }
    }
    // Finished effects are dropped after a while; music stays, as its callers replay it.
    bool drop = p.state_ == AudioPlayback::State::Stopped && p.channel_ != AudioChannel::Music &&
                now - p.finishedAt_ > kKeepFinished;
    it = drop ? playbacks_.erase(it) : std::next(it);
  }
}

void AudioSystem::OnApplicationPause(bool paused) {
  // The app in the background is silent; coming back resumes where it was.
  devicePaused_ = paused;
  // Playbacks that were paused one by one are left out, so returning to the app does not wake
  // them.
  for (auto& [_, p] : playbacks_)
    if (p->voice_ >= 0 && p->state_ == AudioPlayback::State::Playing)
      paused ? device_->Pause(p->voice_) : device_->Resume(p->voice_);
}

// AudioPlayback.

void AudioPlayback::SetVolume(float v) {
  volume_ = std::max(0.0f, v);
  if (voice_ >= 0) system_->device().SetVolume(voice_, system_->EffectiveVolume(*this));
}
void AudioPlayback::Play() { system_->Start(*this); }
void AudioPlayback::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  if (voice_ >= 0) system_->device().Pause(voice_);
}
void AudioPlayback::Resume() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  if (voice_ >= 0) system_->device().Resume(voice_);
}
void AudioPlayback::Stop() {
  // Leaving early keeps finishedAt_ as it was, so repeated stops do not put off the removal.
  if (state_ == State::Stopped) return;
  system_->Halt(*this);
  state_ = State::Stopped;
  finishedAt_ = Time::unscaledTime();
}
std::string AudioPlayback::GetName() const { return "audio " + std::to_string(id_) + " (" + (clip_ ? clip_->name : "") + ")"; }

// The package facade.

namespace {
AudioSystem* Sys() { return Instance<AudioSystem>::TryGet(); }
// Gives plays() something to refer to when no system runs.
const std::vector<AudioPlayRecord> kNoPlays;
}  // namespace

int Audio::Play(AudioChannel channel, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                bool persist) {
  // A failed AudioClips::Get arrives here as a null clip and ends with 0; Start reads clip_
  // without a check.
  if (!Sys() || !clip) return 0;
  AudioPlayback* p = Sys()->Create(channel, clip, volume, loop, persist);
  p->Play();
  return p->id();
}
int Audio::PlayMusic(const std::string& clip, float volume, bool loop, bool persist) {
  return Play(AudioChannel::Music, AudioClips::Get(clip), volume, loop, persist);
}
int Audio::PlaySound(const std::string& clip, float volume, bool loop, bool persist) {
  return Play(AudioChannel::Sound, AudioClips::Get(clip), volume, loop, persist);
}
int Audio::PlayUISound(const std::string& clip, float volume) {
  return Play(AudioChannel::UISound, AudioClips::Get(clip), volume, false, false);
}
AudioPlayback* Audio::GetAudio(int id) { return Sys() ? Sys()->Find(id) : nullptr; }
void Audio::StopAll() {
  if (Sys()) Sys()->StopAll();
}
void Audio::StopAllMusic() {
  if (Sys()) Sys()->StopChannel(AudioChannel::Music);
}
void Audio::StopAllSounds() {
  if (Sys()) Sys()->StopChannel(AudioChannel::Sound);
}
void Audio::StopAllUISounds() {
  if (Sys()) Sys()->StopChannel(AudioChannel::UISound);
}
float Audio::globalVolume() { return Sys() ? Sys()->globalVolume : 1; }
void Audio::SetGlobalVolume(float v) {
  if (!Sys()) return;
  Sys()->globalVolume = std::clamp(v, 0.0f, 1.0f);
  // Sounding voices got their volume when they started, so a change has to be pushed to them.
  Sys()->ApplyVolumes();
}
float Audio::ChannelVolume(AudioChannel c) { return Sys() ? Sys()->channelVolume[static_cast<int>(c)] : 1; }
void Audio::SetChannelVolume(AudioChannel c, float v) {
  if (!Sys()) return;
  Sys()->channelVolume[static_cast<int>(c)] = std::clamp(v, 0.0f, 1.0f);
  Sys()->ApplyVolumes();
}
const std::vector<AudioPlayRecord>& Audio::plays() { return Sys() ? Sys()->plays : kNoPlays; }
void Audio::ClearPlays() {
  if (Sys()) Sys()->plays.clear();
}

}  // namespace lumen
