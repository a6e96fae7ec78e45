/*
 * Chooses which AppLinks object answers, and fills the list-backed one from the settings. An
 * object given to Use wins over the fallback, which is built at the first request that allows
 * creation and then lives until the process ends.
 */
#include "platform/services/app_links.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/save/json_read.h"
#include "platform/services/service_paths.h"

namespace lumen {
namespace {
AppLinks* gInstalled = nullptr;
}  // namespace

AppLinks* AppLinks::FindInstance(bool create) {
  if (gInstalled) return gInstalled;
  static AppLinks* made = nullptr;
  // With `create` false and no fallback yet, the result is null and no settings are read.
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
  const auto j = ServicePaths::LoadSettings("cross_promotion.json");
  const SettingsReader r(j, "cross_promotion.json");
  if (const auto* list = r.Find("installed", nlohmann::json::value_t::array))
    for (size_t i = 0; i < list->size(); ++i) {
      // A wrong entry is reported by its index, such as installed[2], and skipped, so the entries
      // around it still count.
      if ((*list)[i].is_string()) out.push_back((*list)[i].get<std::string>());
      else r.Reject(("installed[" + std::to_string(i) + "]").c_str(), "not a text");
    }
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
