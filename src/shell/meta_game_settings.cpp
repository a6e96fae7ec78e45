/*
 * Loads the display settings by asset name and applies the frame rate and the meta orientation to
 * the screen in Awake. Reading is tolerant: a refused name or failed load yields the defaults, and
 * a bad orientation leaves just that field as it was. The main orientation is read too but not
 * applied here.
 */
#include "shell/meta_game_settings.h"

#include <string>

#include "persistence/settings_asset.h"
#include "platform/core/reflection.h"

namespace lumen {

namespace {

void ReadOrientation(const SettingsReader& r, const char* key, ScreenOrientation& field) {
  std::string s;
  if (!r.Read(key, s)) return;
  if (s == "portrait") field = ScreenOrientation::Portrait;
  else if (s == "landscape_left") field = ScreenOrientation::Landscape;
  else r.Reject(key, "\"" + s + "\", expected \"portrait\" or \"landscape_left\"");
}

}  // namespace

GameSettings GameSettings::Load(const std::string& name) {
  // A scene names the asset; keep that name inside the settings folder.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name[0] == '.') {
    ReportSettingsAssetError(name, "not a file name of the settings folder");
    return GameSettings{};
  }
  auto loaded = LoadSettingsAsset<GameSettings>(name, [](const SettingsReader& r, GameSettings& s) {
    r.Read("targetFrameRate", s.targetFrameRate);
    ReadOrientation(r, "metaScreenOrientation", s.metaScreenOrientation);
    ReadOrientation(r, "mainScreenOrientation", s.mainScreenOrientation);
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
