#pragma once
// What the level screens ask of the sand scroller of the loaded level. The scroller sets the hook
// while it exists (and clears it when it goes); an empty hook means the level has none.
#include <functional>

namespace lumen {

struct LevelSeams {
  /// Sets the sand scroller's `isMapViewed` to false.
  static inline std::function<void()> ResetSandMapViewed;

  static void ResetMapViewed() {
    if (ResetSandMapViewed) ResetSandMapViewed();
  }
};

}  // namespace lumen
