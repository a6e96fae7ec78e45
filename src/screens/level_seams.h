#pragma once
// What the level screens ask of the puzzle objects of the loaded level. The candy machine and the
// sand scroller set these while they exist (and clear them when they go); an empty hook means
// the level has no such object and the screen skips that step.
#include <functional>
#include <optional>

namespace lumen {

struct LevelSeams {
  /// The candy machine's `candyMachineScore`, when the level has a candy machine.
  static inline std::function<std::optional<int>()> CandyMachineScore;
  /// Sets the sand scroller's `isMapViewed` to false.
  static inline std::function<void()> ResetSandMapViewed;

  static std::optional<int> CandyScore() { return CandyMachineScore ? CandyMachineScore() : std::nullopt; }
  static void ResetMapViewed() {
    if (ResetSandMapViewed) ResetSandMapViewed();
  }
};

}  // namespace lumen
