/*
 * Checks links and passes them to a replaceable opener, looks up package ids in a list read from a
 * file, and relays pause notices to listeners. The static methods of DeviceInfo and the
 * DeviceInfoSystem share one State object, reached through S(). A link goes through IsOpenableUrl,
 * is logged and recorded, and only then reaches the opener.
 */
#include "platform/services/device_info.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/save/json_read.h"

extern char** environ;

namespace lumen {

namespace {
bool SpawnOpener(const std::string& url) {
#ifdef __EMSCRIPTEN__
  // In a page a link opens in a new tab.
  return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') !== null ? 1 : 0; }, url.c_str()) != 0;
#endif
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns an error number, with 0 for success. Success means the opener was
  // started, not that the page was shown.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Error("open link: the desktop opener (xdg-open) could not be started");
    return false;
  }
  // The opener hands the link over and exits; reap it without waiting here.
  std::thread([pid] {
    // A child that is never waited for stays in the process table as a zombie. The detached thread
    // outlives this call, so it holds its own copy of the pid.
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

struct State {
  std::function<bool(const std::string&)> opener = SpawnOpener;
  std::vector<std::string> opened;
  std::set<std::string> installed;
  Signal<bool> pause;
  bool paused = false;
};
// The state is built at the first call, so it does not depend on the order in which static objects
// are initialised.
State& S() {
  static State s;
  return s;
}
}  // namespace

std::string DeviceInfo::appVersion() { return LUMEN_VERSION; }

bool DeviceInfo::IsOpenableUrl(const std::string& url) {
  static const char* schemes[] = {"http://", "https://", "market://", "itms-apps://"};
  bool schemeOk = false;
  std::string lower(url.size(), ' ');
  std::transform(url.begin(), url.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* s : schemes) {
    std::string p(s);
    if (lower.rfind(p, 0) == 0 && lower.size() > p.size()) schemeOk = true;
  }
  if (!schemeOk) return false;
  // No spaces or control characters: a link is one token.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool DeviceInfo::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Error("open link refused: \"{}\" is not an http, https or store link", url);
    return false;
  }
  Log::Info("open link: {}", url);
  // Recorded before the opener runs, so the link stays in the list even when the opener returns
  // false.
  S().opened.push_back(url);
  // An empty function given to SetOpener is allowed: links are still recorded, and the result is
  // false.
  return S().opener ? S().opener(url) : false;
}

void DeviceInfo::SetOpener(std::function<bool(const std::string&)> opener) { S().opener = std::move(opener); }
const std::vector<std::string>& DeviceInfo::openedUrls() { return S().opened; }

void DeviceInfo::LoadInstalledApps(const std::filesystem::path& file) {
  // Cleared before reading, so a missing or malformed file leaves an empty list and not the one
  // from an earlier load.
  S().installed.clear();
  auto text = ReadFile(file);
  if (!text) return;  // no file: nothing is installed
  auto j = ParseJson(*text);
  if (j.is_discarded() || !j.is_object() || !j.contains("installed") || !j["installed"].is_array()) {
    Log::Error("{}: needs {{\"installed\": [package ids]}}; treating no app as installed", file.string());
    return;
  }
  for (const auto& id : j["installed"])
    if (id.is_string()) S().installed.insert(id.get<std::string>());
}

bool DeviceInfo::IsAppInstalled(const std::string& packageId) { return S().installed.count(packageId) > 0; }

Signal<bool>& DeviceInfo::applicationPause() { return S().pause; }
bool DeviceInfo::paused() { return S().paused; }

void DeviceInfo::Reset() {
  S().opener = SpawnOpener;
  S().opened.clear();
  S().installed.clear();
  S().paused = false;
  S().pause.RemoveAllListeners();
}

void DeviceInfoSystem::OnApplicationPause(bool paused) {
  // The flag is set before the listeners run, so a listener that asks paused() gets the new state.
  S().paused = paused;
  S().pause.Invoke(paused);
}

}  // namespace lumen
