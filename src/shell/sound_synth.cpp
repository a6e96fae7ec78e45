/*
 * Turns JSON note lists into 16-bit samples. SoundLibrary::Find loads the definitions once,
 * passing each file through Parse, which rejects unusable notes before they can reach Render.
 * Render then adds all notes into one floating-point buffer, shaping each with its envelope, and
 * converts to integers at the end.
 */
#include "shell/sound_synth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <stdexcept>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/save/save_paths.h"

namespace lumen {

namespace {

Wave ParseWave(const std::string& s) {
  static const std::map<std::string, Wave> kWaves{
      {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"noise", Wave::Noise}};
  auto it = kWaves.find(s);
  if (it == kWaves.end()) throw std::runtime_error("unknown wave \"" + s + "\"");
  return it->second;
}

// Phase is counted in cycles, so only its fraction matters. The noise state belongs to the caller,
// which lets the sequence carry on from sample to sample.
double Sample(Wave w, double phase, uint32_t& noise) {
  const double frac = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(2 * std::numbers::pi * frac);
    case Wave::Square: return frac < 0.5 ? 1 : -1;
    // Falls from 1 at frac 0 through 0 at 0.25 to -1 at 0.5, then climbs back.
    case Wave::Triangle: return 4 * std::abs(frac - 0.5) - 1;
    case Wave::Saw: return 2 * frac - 1;
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;
      // The upper 24 bits divided by 2^23 lie in 0 to just under 2; subtracting 1 centres them
      // around zero.
      return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1;
  }
  return 0;
}

}  // namespace

double SoundDefinition::Length() const {
  double end = 0;
  // Takes the latest end, not the sum, since notes may overlap: one at 0 lasting 1 s and one at
  // 0.5 lasting 0.2 s give 1 s.
  for (const auto& n : notes) end = std::max(end, n.start + n.duration);
  return end;
}

std::vector<int16_t> SoundDefinition::Render(int rate) const {
  std::vector<double> mix(static_cast<size_t>(std::ceil(Length() * rate)), 0.0);
  // A fixed seed makes every rendering of a definition produce the same noise.
  uint32_t noise = 12345;
  for (const auto& n : notes) {
    const size_t first = static_cast<size_t>(n.start * rate);
    const size_t count = static_cast<size_t>(n.duration * rate);
    double phase = 0;
    // The second bound keeps rounding of start and duration from writing past the end of mix.
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      const double k = n.duration > 0 ? t / n.duration : 0;
      const double f = n.endFrequency > 0 ? n.frequency + (n.endFrequency - n.frequency) * k : n.frequency;
      // Phase is accumulated so that the pitch follows f during a slide; multiplying t by the
      // current f would overshoot. At rate 22050, 441 Hz adds 0.02 cycles per sample.
      phase += f / rate;
      double env = 1;
      if (t < n.attack) env = t / n.attack;
      // The lower ramp wins where attack and release overlap in a short note. With a release of
      // 0.05, a point 0.01 s before the end is held to 0.2.
      if (n.duration - t < n.release) env = std::min(env, (n.duration - t) / n.release);
      mix[first + i] += Sample(n.wave, phase, noise) * n.volume * env;
    }
  }
  std::vector<int16_t> out(mix.size());
  // Overlapping notes can add up to more than full scale: a sum of 1.6 is clamped to 1 and becomes
  // 32767. Without the clamp the cast could leave the int16_t range.
  for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(mix[i], -1.0, 1.0) * 32767);
  return out;
}

SoundDefinition SoundLibrary::Parse(const std::string& name, const std::string& jsonText) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check turns into the error.
  auto j = nlohmann::json::parse(jsonText, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("notes") || !j["notes"].is_array())
    throw std::runtime_error("needs an object with a \"notes\" list");
  SoundDefinition d;
  d.name = name;
  try {
    for (const auto& n : j["notes"]) {
      SoundNote note;
      note.wave = ParseWave(n.value("wave", std::string("sine")));
      note.start = n.value("start", 0.0);
      note.duration = n.at("duration").get<double>();
      note.frequency = n.value("frequency", 440.0);
      note.endFrequency = n.value("endFrequency", 0.0);
      note.volume = n.value("volume", 0.5);
      note.attack = n.value("attack", 0.005);
      note.release = n.value("release", 0.05);
      if (note.duration <= 0 || note.start < 0 || note.frequency <= 0)
        throw std::runtime_error("a note needs a positive duration and frequency and a start of 0 or more");
      d.notes.push_back(note);
    }
  } catch (const nlohmann::json::exception& e) {
    // A missing duration or a field of the wrong type is rethrown as std::runtime_error, so
    // callers have one type to handle.
    throw std::runtime_error(e.what());
  }
  return d;
}

const SoundDefinition* SoundLibrary::Find(const std::string& name) {
  // The static is filled on the first call and not changed afterwards, so returned pointers stay
  // valid and files added later are not seen.
  static std::map<std::string, SoundDefinition> library = [] {
    std::map<std::string, SoundDefinition> lib;
    const auto dir = SavePaths::ContentDir() / "sounds" / "shell";
    // With an error code, a folder that cannot be opened gives an empty range and thus an empty
    // library instead of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      if (entry.path().extension() != ".json") continue;
      const std::string key = entry.path().stem().string();
      auto text = ReadFile(entry.path());
      // Caught per file, so one bad definition is logged and skipped while the others still load.
      try {
        if (!text) throw std::runtime_error("cannot be read");
        lib.emplace(key, Parse(key, *text));
      } catch (const std::exception& e) {
        Log::Error("sound {}: {}; fix the definition", entry.path().string(), e.what());
      }
    }
    return lib;
  }();
  auto it = library.find(name);
  return it == library.end() ? nullptr : &it->second;
}

}  // namespace lumen
