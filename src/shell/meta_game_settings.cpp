#include "shell/meta_game_settings.h"

#include <stdexcept>

#include "persistence/settings_asset.h"
#include "platform/core/reflection.h"

namespace lumen {

namespace {

ScreenOrientation ParseOrientation(const nlohmann::json& j) {
  const std::string s = j.get<std::string>();
  if (s == "portrait") return ScreenOrientation::Portrait;
  if (s == "landscape_left") return ScreenOrientation::Landscape;
  throw std::invalid_argument("orientation \"" + s + "\" is neither \"portrait\" nor \"landscape_left\"");
}

}  // namespace

GameSettings GameSettings::Load(const std::string& name) {
  // A scene names the asset; keep that name inside the settings folder.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name[0] == '.') {
    ReportSettingsAssetError(name, "not a file name of the settings folder");
    return GameSettings{};
  }
  auto loaded = LoadSettingsAsset<GameSettings>(name, [](const nlohmann::json& j, GameSettings& s) {
    if (j.contains("targetFrameRate")) s.targetFrameRate = j.at("targetFrameRate").get<int>();
    if (j.contains("metaScreenOrientation")) s.metaScreenOrientation = ParseOrientation(j.at("metaScreenOrientation"));
    if (j.contains("mainScreenOrientation")) s.mainScreenOrientation = ParseOrientation(j.at("mainScreenOrientation"));
  });
  return loaded ? *loaded : GameSettings{};
}

void MetaGameSettings::Awake() {
  const GameSettings s = GameSettings::Load(gameSettings);
  Screen::SetTargetFrameRate(s.targetFrameRate);
  Screen::SetOrientation(s.metaScreenOrientation);
}

LUMEN_COMPONENT(MetaGameSettings) {
  t.Base<Behaviour>();
  t.Field("gameSettings", &MetaGameSettings::gameSettings);
}

}  // namespace lumen
