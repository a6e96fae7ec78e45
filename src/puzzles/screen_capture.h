#pragma once
// Developer tool, not part of play: a screen capture on the space key.
#include <filesystem>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

/// Space (or setting TakeAShot) saves "shot_<game time>.png" at twice the screen resolution
/// into the data folder.
class ScreenCapture : public Behaviour {
 public:
  bool TakeAShot = false;

  /// Writes the capture; the file written, or empty (logged) on failure.
  std::filesystem::path Capture();
  void Update() override;
};

}  // namespace lumen
