#pragma once
// The game's sounds are synthesised from small definitions (content/sounds/shell/*.json): a list
// of notes, each a waveform at a frequency (optionally sliding to another) with an attack-decay
// envelope, mixed into 16-bit mono samples.
#include <cstdint>
#include <string>
#include <vector>

namespace lumen {

enum class Wave { Sine = 0, Square = 1, Triangle = 2, Saw = 3, Noise = 4 };

struct SoundNote {
  Wave wave = Wave::Sine;
  double start = 0;      // seconds from the clip's start
  double duration = 0.1;
  double frequency = 440;
  double endFrequency = 0;  // 0: no slide
  double volume = 0.5;
  double attack = 0.005, release = 0.05;
};

struct SoundDefinition {
  std::string name;
  std::vector<SoundNote> notes;
  double Length() const;
  /// Mono samples at `rate`.
  std::vector<int16_t> Render(int rate = 22050) const;
};

class SoundLibrary {
 public:
  /// Loads every definition of content/sounds/shell on first use; null for an unknown name.
  static const SoundDefinition* Find(const std::string& name);
  /// Reads one definition; throws std::runtime_error naming the problem.
  static SoundDefinition Parse(const std::string& name, const std::string& jsonText);
};

}  // namespace lumen
