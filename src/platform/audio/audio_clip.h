#pragma once
// Sound clips synthesised from small definitions in the content's sounds/ folder:
//   {"volume": 0.8, "notes": [{"wave": "square", "freq": 660, "freqEnd": 990, "duration": 0.08,
//                               "attack": 0.005, "release": 0.04, "volume": 1}, {"rest": 0.05}]}
// Waves: sine, square, triangle, saw, noise. Notes play one after another.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lumen {

struct AudioClip {
  static constexpr int kSampleRate = 44100;
  std::string name;
  std::vector<float> samples;  // mono, -1..1, at kSampleRate
  float length() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

class AudioClips {
 public:
  /// The clip for key `name` (sounds/<name>.json), synthesised on first use; null (logged once)
  /// when missing or malformed. Keys never leave the sounds folder.
  static std::shared_ptr<const AudioClip> Get(const std::string& name);
  /// Builds a clip from a definition; throws std::runtime_error naming the problem.
  static std::shared_ptr<AudioClip> Synthesize(const nlohmann::json& definition, const std::string& name);
  static void Clear();
};

}  // namespace lumen
