/*
 * Provides the two outputs behind the audio system: a silent one and one that plays through
 * SDL2_mixer. The mixer one converts a clip to the opened device's format on its first start and
 * reuses that chunk afterwards. It also remembers which chunk it last put on each voice, and
 * checks this before it changes, pauses or stops a voice.
 */
#include "platform/audio/audio_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace lumen {

namespace {

class NullDevice final : public AudioDevice {
 public:
  // Gives out a fresh voice number each time, so callers see a normal start.
  int Start(const std::shared_ptr<const AudioClip>&, bool, float) override { return next_++; }
  void SetVolume(int, float) override {}
  void Pause(int) override {}
  void Resume(int) override {}
  void Stop(int) override {}
  const char* name() const override { return "null"; }

 private:
  int next_ = 0;
};

class MixerDevice final : public AudioDevice {
 public:
  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Error("audio: no audio device ({}); playing silently", SDL_GetError());
      return false;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
      Log::Error("audio: the mixer cannot open the device ({}); playing silently", Mix_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    // The device may have opened with another rate or channel count than asked for; ChunkFor
    // converts to the values read here.
    Mix_QuerySpec(&rate_, &format_, &channels_);
    // Sets how many sounds can play at once; with all 32 busy, Start returns -1.
    Mix_AllocateChannels(32);
    return true;
  }
  ~MixerDevice() override {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    for (auto& [_, c] : chunks_) Mix_FreeChunk(c.chunk);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  int Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    // Channel -1 picks a free one; a loop count of -1 repeats until halted, 0 plays once.
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) return -1;
    Mix_Volume(ch, Level(volume));
    owners_[ch] = chunk;
    return ch;
  }
  void SetVolume(int v, float volume) override {
    if (Owns(v)) Mix_Volume(v, Level(volume));
  }
  void Pause(int v) override {
    if (Owns(v)) Mix_Pause(v);
  }
  void Resume(int v) override {
    if (Owns(v)) Mix_Resume(v);
  }
  void Stop(int v) override {
    if (Owns(v)) Mix_HaltChannel(v);
  }
  const char* name() const override { return "mixer"; }

 private:
  struct Chunk {
    std::shared_ptr<const AudioClip> clip;  // keeps the key's clip alive
    Mix_Chunk* chunk;
    // The mixer chunk points into this buffer without copying it, so it must live, unchanged, as
    // long as the chunk.
    std::vector<uint8_t> bytes;
  };
  // Maps 0..1 to the mixer's range: 0.5 becomes 64 of 128.
  static int Level(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
  // A voice is still ours while the mixer plays our chunk on it; a voice that finished may
  // already carry another sound, which must not be stopped.
  bool Owns(int v) const {
    // The mixer still reports the last chunk of a finished channel, so the Mix_Playing test is
    // needed as well.
    auto it = owners_.find(v);
    return v >= 0 && it != owners_.end() && Mix_GetChunk(v) == it->second && Mix_Playing(v);
  }
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& held) {
    const AudioClip& clip = *held;
    auto it = chunks_.find(&clip);
    if (it != chunks_.end()) return it->second.chunk;
    // Only signed 16-bit output is written here; for another format or an empty clip Start returns
    // -1.
    if (format_ != AUDIO_S16SYS || clip.samples.empty()) return nullptr;
    // Resample the mono clip to the device's rate and channel count.
    size_t frames = static_cast<size_t>(clip.samples.size() * static_cast<double>(rate_) / AudioClip::kSampleRate);
    Chunk c;
    c.clip = held;
    c.bytes.resize(frames * static_cast<size_t>(channels_) * sizeof(int16_t));
    auto* out = reinterpret_cast<int16_t*>(c.bytes.data());
    for (size_t i = 0; i < frames; ++i) {
      // Position in the source for this output frame. At 48000 Hz, frame 1 falls on 0.91875, so it
      // blends samples 0 and 1 with weight 0.91875 on the second. Past the end both indexes stay
      // on the last sample.
      double src = i * static_cast<double>(AudioClip::kSampleRate) / rate_;
      size_t a = std::min(static_cast<size_t>(src), clip.samples.size() - 1);
      size_t b = std::min(a + 1, clip.samples.size() - 1);
      float s = clip.samples[a] + (clip.samples[b] - clip.samples[a]) * static_cast<float>(src - a);
      auto v = static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767);
      for (int ch = 0; ch < channels_; ++ch) out[i * static_cast<size_t>(channels_) + static_cast<size_t>(ch)] = v;
    }
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    if (!c.chunk) return nullptr;
    Mix_Chunk* raw = c.chunk;
    // Moving the vector keeps its buffer in place, so the chunk's pointer remains valid. The
    // address is a sound key because the entry holds the clip, so no other clip can take that
    // address.
    chunks_.emplace(&clip, std::move(c));
    return raw;
  }
  int rate_ = AudioClip::kSampleRate, channels_ = 2;
  Uint16 format_ = AUDIO_S16SYS;
  std::map<const AudioClip*, Chunk> chunks_;
  std::map<int, Mix_Chunk*> owners_;
};

}  // namespace

// A null result is usable: the AudioSystem constructor puts the silent device in its place.
std::unique_ptr<AudioDevice> AudioDevice::OpenMixer() {
  auto d = std::make_unique<MixerDevice>();
  if (!d->Open()) return nullptr;
  return d;
}
std::unique_ptr<AudioDevice> AudioDevice::Null() { return std::make_unique<NullDevice>(); }

}  // namespace lumen
