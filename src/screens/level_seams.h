#pragma once
// What the level screens ask of the candy machine of the loaded level. It sets the hook while it
// exists (and clears it when it goes); an empty hook means the level has no candy machine and
// the screen skips that step.
#include <functional>
#include <optional>

namespace lumen {

struct LevelSeams {
  /// The candy machine's `candyMachineScore`, when the level has a candy machine.
  static inline std::function<std::optional<int>()> CandyMachineScore;

  static std::optional<int> CandyScore() { return CandyMachineScore ? CandyMachineScore() : std::nullopt; }
};

}  // namespace lumen
