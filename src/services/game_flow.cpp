/*
 * Reads and compares version numbers, takes level numbers from scene names, and records whether
 * the app is older than a given build. SetBuildVersion parses both versions and goes by the sign
 * of Compare; the scene transitions are left to the implementing class.
 */
#include "services/game_flow.h"

#include <charconv>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace lumen {

// Cuts the text at each dot and reads every part as a whole number: "1.10.3" gives 1, 10, 3. An
// empty part, as in "1..2" or "1.", fails, and so does a number too large for long long.
std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
  VersionNumber v;
  size_t start = 0;
  for (;;) {
    size_t dot = text.find('.', start);
    std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    long long n = 0;
    auto r = std::from_chars(part.data(), part.data() + part.size(), n);
    // from_chars stops at the first character it cannot use, so "2a" reads as 2; the pointer test
    // rejects it. It also accepts a minus sign, hence the test for negative values.
    if (part.empty() || r.ec != std::errc() || r.ptr != part.data() + part.size() || n < 0) return std::nullopt;
    v.parts.push_back(n);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (v.parts.size() < 2 || v.parts.size() > 4) return std::nullopt;
  return v;
}

int VersionNumber::Compare(const VersionNumber& a, const VersionNumber& b) {
  const size_t n = std::max(a.parts.size(), b.parts.size());
  for (size_t i = 0; i < n; ++i) {
    const bool hasA = i < a.parts.size(), hasB = i < b.parts.size();
    // Must come before the parts are read, because past this line both sides have a component i.
    if (hasA != hasB) return hasA ? 1 : -1;
    // Compared as numbers, not text: 1.2 ranks below 1.10 because 2 < 10.
    if (a.parts[i] != b.parts[i]) return a.parts[i] < b.parts[i] ? -1 : 1;
  }
  return 0;
}

int GameFlow::LevelNumberOf(const std::string& sceneName) {
  static constexpr std::string_view prefix = "Level_";
  // Allows one to four characters after the prefix, so n stays at 9999 or less and cannot
  // overflow.
  if (sceneName.size() <= prefix.size() || sceneName.size() > prefix.size() + 4 || !sceneName.starts_with(prefix)) return 0;
  int n = 0;
  for (char ch : sceneName.substr(prefix.size())) {
    if (ch < '0' || ch > '9') return 0;
    // "Level_12" goes 0, 1, 12. "Level_0" also ends as 0, the same answer as for a scene that is
    // no level.
    n = n * 10 + (ch - '0');
  }
  return n;
}

void GameFlow::SetBuildVersion(const std::string& build_version) {
  // Stored before the check, so the new text stays in place even when the call throws.
  target_build_version = build_version;
  auto app = VersionNumber::Parse(application_version);
  auto target = VersionNumber::Parse(target_build_version);
  if (!app || !target)
    throw std::invalid_argument("\"" + (app ? target_build_version : application_version) +
                                "\" is not a version number");
  const int c = VersionNumber::Compare(*app, *target);
  if (c > 0)
    Log::Info("version1 is greater");
  else if (c == 0)
    Log::Info("versions are equal");
  else
    isOlderVersion = true;
}

// The level-flow state is written in scenes and read by the driver as GameManager's fields.
LUMEN_COMPONENT(GameFlow) {
  t.Base<Behaviour>();
  t.Field("isGameOver", &GameFlow::isGameOver);
  t.Field("currentLevel", &GameFlow::currentLevel);
  t.Field("IsLevelSkipped", &GameFlow::IsLevelSkipped);
  t.Field("IsLevelQuit", &GameFlow::IsLevelQuit);
  t.Field("Restarted", &GameFlow::Restarted);
  t.Field("isOlderVersion", &GameFlow::isOlderVersion);
  t.Field("application_version", &GameFlow::application_version);
  t.Field("maxLevel", &GameFlow::maxLevel);
  t.Field("score", &GameFlow::score);
  t.Field("target_build_version", &GameFlow::target_build_version);
  t.Field("cutterCounter", &GameFlow::cutterCounter);
}

}  // namespace lumen
