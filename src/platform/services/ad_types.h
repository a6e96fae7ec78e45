#pragma once
// Shared vocabulary of the simulated ad network.
#include <functional>
#include <string>

namespace lumen {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
const char* AdFormatName(AdFormat format);

/// An ad request. Every load takes a fresh one; the simulated network reads no targeting.
struct AdRequest {
  std::string keywords;
};

/// What the presentation layer draws for a full-screen ad: a cover over the game with a
/// countdown of `seconds` and a close button that calls `close`.
struct AdPresentation {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  float seconds = 0;
  std::function<void()> close;
};

/// Implemented by the window's presentation layer. Headless there is none and a full-screen ad
/// closes by itself after its duration. Called on the main thread.
class AdOverlay {
 public:
  virtual ~AdOverlay() = default;
  virtual void Open(const AdPresentation& ad) = 0;
  virtual void Close() = 0;
};

}  // namespace lumen
