#pragma once
// The project's display settings (content/settings/game_settings.json) and the meta-scene
// component that applies them when the meta scene starts.
#include <string>

#include "platform/core/component.h"
#include "platform/render/screen.h"

namespace lumen {

struct GameSettings {
  int targetFrameRate = 60;
  ScreenOrientation metaScreenOrientation = ScreenOrientation::Landscape;
  ScreenOrientation mainScreenOrientation = ScreenOrientation::Portrait;

  /// Reads settings/`name` of the content folder; the defaults above (one error logged) when
  /// the file is bad, and for each key that is. Orientations are "portrait" or "landscape_left".
  static GameSettings Load(const std::string& name);
};

class MetaGameSettings : public Behaviour {
 public:
  /// Name of the settings asset under content/settings.
  std::string gameSettings = "game_settings.json";

  void Awake() override;
};

}  // namespace lumen
