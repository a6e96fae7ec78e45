#include "platform/services/app_links.h"

#include <algorithm>
#include <memory>

#include "platform/core/log.h"
#include "platform/services/service_paths.h"

namespace lumen {
namespace {
AppLinks* gInstalled = nullptr;
}  // namespace

AppLinks* AppLinks::FindInstance(bool create) {
  if (gInstalled) return gInstalled;
  static AppLinks* made = nullptr;
  if (!made && create) {
    // Read once: the settings do not change during a run.
    static ListedAppLinks fallback(ListedAppLinks::InstalledFromSettings());
    made = &fallback;
  }
  return made;
}

void AppLinks::Use(AppLinks* links) { gInstalled = links; }

std::vector<std::string> ListedAppLinks::InstalledFromSettings() {
  std::vector<std::string> out;
  auto j = ServicePaths::LoadSettings("cross_promotion.json");
  if (auto it = j.find("installed"); it != j.end() && it->is_array())
    for (auto& v : *it)
      if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

bool ListedAppLinks::IsAppInstalled(const std::string& packageId) {
  return std::find(installed.begin(), installed.end(), packageId) != installed.end();
}

void ListedAppLinks::OpenURL(const std::string& url) {
  Log::Info("open link: {}", url);
  opened.push_back(url);
}

}  // namespace lumen
