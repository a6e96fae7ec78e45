#pragma once
// The two platform questions the cross promotion asks: is an app with this package id
// installed, and open a link. The device-information service answers them on a device; until
// it is installed the answers come from content/settings/cross_promotion.json ("installed").
#include <string>
#include <vector>

#include "platform/core/instance.h"

namespace lumen {

class AppLinks {
 public:
  virtual ~AppLinks() = default;
  virtual bool IsAppInstalled(const std::string& packageId) = 0;
  virtual void OpenURL(const std::string& url) = 0;

  /// Installs `links` (nullptr: back to the settings-backed one); the caller keeps it alive.
  static void Use(AppLinks* links);

 private:
  // The installed answerer, or the settings-backed one (read once, when first needed). Main
  // thread only.
  friend class Instance<AppLinks>;
  static AppLinks* FindInstance(bool create);
};

/// Installed apps from a list; opened links are logged and remembered.
class ListedAppLinks : public AppLinks {
 public:
  /// Reads the "installed" list of cross_promotion.json.
  static std::vector<std::string> InstalledFromSettings();
  explicit ListedAppLinks(std::vector<std::string> installed) : installed(std::move(installed)) {}
  bool IsAppInstalled(const std::string& packageId) override;
  void OpenURL(const std::string& url) override;
  std::vector<std::string> installed;
  std::vector<std::string> opened;
};

}  // namespace lumen
