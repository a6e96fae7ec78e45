#pragma once
// Developer tools, not part of play: a screen capture on the space key and an overlay with the
// renderer's counters.
#include <filesystem>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class Text;

/// Space (or setting TakeAShot) saves "shot_<game time>.png" at twice the screen resolution
/// into the data folder.
class screenshot : public Behaviour {  // NOLINT: the scene files' name for it
 public:
  bool TakeAShot = false;

  /// Writes the capture; the file written, or empty (logged) on failure.
  std::filesystem::path Capture();
  void Update() override;
};

/// While enabled, shows the counters the renderer keeps in a small box at the top left.
class RenderStats : public Behaviour {
 public:
  /// The lines of the last frame ("Draw Calls: 12"); counters the renderer does not keep are
  /// left out.
  std::string lines;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Ref<GameObject> box_;
  Ref<Text> label_;
};

}  // namespace lumen
