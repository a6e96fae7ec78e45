#pragma once
// Developer tool, not part of play: an overlay with the renderer's counters.
#include <filesystem>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class Text;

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
