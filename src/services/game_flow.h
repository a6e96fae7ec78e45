#pragma once
// The level-flow state lower folders read: the current level, the per-level flags, the build
// version check and what a level reports (won, cutters collected). GameManager derives from it
// and binds itself as GameFlow in the main scene; lower folders resolve it from there.
#include <string>
#include <string_view>
#include <optional>
#include <vector>

namespace lumen {

class Component;

/// A version of two to four dot-separated non-negative integers ("1.2", "1.10.3").
struct VersionNumber {
  std::vector<long long> parts;
  /// nullopt when `text` is not such a version.
  static std::optional<VersionNumber> Parse(std::string_view text);
  /// Component by component; a missing component ranks below a present one (1.0 < 1.0.0).
  static int Compare(const VersionNumber& a, const VersionNumber& b);
};

class GameFlow {
 public:
  virtual ~GameFlow() = default;

  int currentLevel = 1;
  bool IsLevelSkipped = false;
  bool IsLevelQuit = false;
  bool Restarted = false;
  std::string target_build_version = "1.0";
  std::string application_version;
  bool isOlderVersion = false;

  /// Stores `build_version` and compares it with the app's version: "version1 is greater",
  /// "versions are equal", or sets isOlderVersion (never cleared). Throws std::invalid_argument
  /// when either text is not a version number (isOlderVersion then stays as it was).
  virtual void SetBuildVersion(const std::string& build_version);

  /// The level is won; the level complete screen follows `delay` seconds later.
  virtual void GameOver(float delay) = 0;
  /// True when `c` belongs to the level scene being left: it must not win or pay any more.
  virtual bool IsLeaving(const Component* c) const = 0;
  /// A box cutter was collected in the level.
  virtual void CutterDetected() = 0;
  /// Cutters collected since the box game last spent them.
  virtual int CollectedCutters() const = 0;
};

}  // namespace lumen
