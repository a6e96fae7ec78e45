/*
 * Reads sound definitions from JSON, renders their notes into sample buffers and caches the clips
 * by key. Get looks in the cache, checks the key, loads and parses the file and has Synthesize
 * build the clip; a failure is logged and remembered, so the file is not tried again until Clear.
 * Synthesize does not touch the registry and can be called alone with a parsed definition. The
 * registry has no lock, so its users must stay on one thread.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "platform/assets/sprites.h"
#include "platform/core/atomic_file.h"
#include "platform/core/data_paths.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/save/json_read.h"

namespace lumen {

namespace {
struct ClipRegistry {
  std::map<std::string, std::shared_ptr<const AudioClip>> clips;
  std::set<std::string> missing;
};
ClipRegistry& Clips() {
  static ClipRegistry s;
  return s;
}

// An absent key gives the fallback, but a present one of another type, null included, throws.
float Num(const nlohmann::json& j, const char* key, float fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) throw std::runtime_error(std::string("\"") + key + "\" must be a number");
  return j[key].get<float>();
}

// phase counts cycles, so only its fraction matters: at 0.25 sine and square give 1, triangle 0
// and saw -0.5. Other names yield noise, which ignores phase and advances the caller's state;
// Synthesize has checked the name by then.
float Wave(const std::string& wave, double phase, uint32_t& noise) {
  double f = phase - std::floor(phase);
  if (wave == "sine") return static_cast<float>(std::sin(2 * Mathf::PI * f));
  if (wave == "square") return f < 0.5 ? 1.0f : -1.0f;
  if (wave == "triangle") return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
  if (wave == "saw") return static_cast<float>(2 * f - 1);
  noise = noise * 1664525u + 1013904223u;  // a fixed generator: the same clip every run
  return static_cast<float>((noise >> 8) & 0xffff) / 32768.0f - 1.0f;
}
}  // namespace

// Forgets failures too, so a corrected file is read at the next Get. Playbacks keep their clips
// alive through their own shared_ptr.
void AudioClips::Clear() {
  Clips().clips.clear();
  Clips().missing.clear();
}

std::shared_ptr<AudioClip> AudioClips::Synthesize(const nlohmann::json& def, const std::string& name) {
  if (!def.is_object() || !def.contains("notes") || !def["notes"].is_array())
    throw std::runtime_error("a sound definition is an object with a \"notes\" list");
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  float master = Mathf::Clamp01(Num(def, "volume", 0.8f));
  // Starts afresh for each clip and carries on from note to note.
  uint32_t noise = 0x1234567u;
  const int rate = AudioClip::kSampleRate;
  for (size_t i = 0; i < def["notes"].size(); ++i) {
    const auto& n = def["notes"][i];
    if (!n.is_object()) throw std::runtime_error("note " + std::to_string(i) + " is not an object");
    if (n.contains("rest")) {
      float rest = Num(n, "rest", 0);
      if (rest < 0 || rest > 60) throw std::runtime_error("note " + std::to_string(i) + ": rest must be 0..60 s");
      clip->samples.insert(clip->samples.end(), static_cast<size_t>(rest * rate), 0.0f);
      continue;
    }
    std::string wave = n.value("wave", std::string("sine"));
    if (wave != "sine" && wave != "square" && wave != "triangle" && wave != "saw" && wave != "noise")
      throw std::runtime_error("note " + std::to_string(i) + ": unknown wave \"" + wave + "\"");
    float dur = Num(n, "duration", 0.1f), f0 = Num(n, "freq", 440), f1 = Num(n, "freqEnd", f0);
    float attack = Num(n, "attack", 0.005f), release = Num(n, "release", 0.03f), vol = Num(n, "volume", 1);
    if (dur <= 0 || dur > 60) throw std::runtime_error("note " + std::to_string(i) + ": duration must be 0..60 s");
    size_t count = static_cast<size_t>(dur * rate);
    double phase = 0;
    for (size_t k = 0; k < count; ++k) {
      float t = static_cast<float>(k) / rate;
      float freq = Mathf::Lerp(f0, f1, t / dur);
      float env = 1;
      if (attack > 0 && t < attack) env = t / attack;
      // The lower ramp wins where attack and release overlap in a short note. With a release of
      // 0.03 s, env is a third when 0.01 s is left.
      if (release > 0 && dur - t < release) env = std::min(env, (dur - t) / release);
      clip->samples.push_back(Wave(wave, phase, noise) * env * vol * master * 0.5f);
      // Phase is summed step by step, not computed from t, so the wave stays continuous while the
      // frequency glides.
      phase += freq / rate;
    }
  }
  return clip;
}

std::shared_ptr<const AudioClip> AudioClips::Get(const std::string& name) {
  if (name.empty()) return nullptr;
  ClipRegistry& s = Clips();
  if (auto it = s.clips.find(name); it != s.clips.end()) return it->second;
  if (s.missing.count(name)) return nullptr;
  auto fail = [&](const std::string& why) -> std::shared_ptr<const AudioClip> {
    Log::Error("sound \"{}\": {}", name, why);
    s.missing.insert(name);
    return nullptr;
  };
  // Must come before the key becomes part of a path.
  if (!Sprites::IsValidKey(name)) return fail("refused: a sound key names a file inside the sounds folder");
  auto file = DataPaths::Get().soundsFolder() / (name + ".json");
  auto text = ReadFile(file);
  if (!text) return fail(file.string() + " cannot be read");
  std::string problem;
  auto j = ParseJson(*text, &problem);
  if (j.is_discarded()) return fail(file.string() + ": " + problem);
  try {
    auto clip = Synthesize(j, name);
    s.clips[name] = clip;
    return clip;
  } catch (const std::exception& e) {
    return fail(file.string() + ": " + e.what());
  }
}

}  // namespace lumen
