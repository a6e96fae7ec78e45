#pragma once
// Platform information: the app's version, opening links, whether another app is installed, and
// the app's pause and resume notices. Links open only for http, https and store pages; they go
// to the desktop's opener as one argument, never through a shell. Main thread only.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/signal.h"

namespace lumen {

class DeviceInfo {
 public:
  /// The build's version (the project version, "1.0.0").
  static std::string appVersion();

  /// Opens `url` if it is an http, https or store-page link (market://, itms-apps://); anything
  /// else is refused and logged. True when it was handed to the opener.
  static bool OpenURL(const std::string& url);
  static bool IsOpenableUrl(const std::string& url);
  /// Replaces the opener (headless runs and tests record instead of launching a browser).
  /// The default runs xdg-open with the link as its only argument.
  static void SetOpener(std::function<bool(const std::string&)> opener);
  /// Links opened so far (what the opener was given).
  static const std::vector<std::string>& openedUrls();

  /// Reads the installed-app list from `file` ({"installed": ["com.example.app", ...]}).
  static void LoadInstalledApps(const std::filesystem::path& file);
  static bool IsAppInstalled(const std::string& packageId);

  /// The app's pause (true) and resume (false) notices.
  static Signal<bool>& applicationPause();
  static bool paused();
  /// Back to the start state: default opener, nothing opened or installed, no listeners (tests).
  static void Reset();
};

/// Forwards the engine's pause and resume notices to DeviceInfo::applicationPause.
class DeviceInfoSystem : public EngineSystem {
 public:
  void OnApplicationPause(bool paused) override;
};

}  // namespace lumen
