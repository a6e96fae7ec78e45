#pragma once
// The three scene transitions, each a timed routine that the level-flow manager runs on its own
// object and covers with the loading screen: main menu to the meta scene, a level back to the
// meta scene, and the meta scene or a level to a level.
#include <memory>
#include <string>
#include <utility>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace lumen {

class AdManager;
class GameFlow;
class ViewGamePlay;
class ViewLoading;
class ViewMainMenu;

class GameLoader {
 public:
  /// What a transition drives; any part may be absent (its step is then skipped).
  struct Parts {
    Ref<ViewLoading> loading;
    Ref<ViewMainMenu> mainMenu;
    Ref<ViewGamePlay> gamePlay;
    Ref<AdManager> ads;
    /// Read for the restart interstitial once a level is in place.
    Ref<GameFlow> flow;
  };

  GameLoader() = default;
  explicit GameLoader(Parts parts) : parts_(std::move(parts)) {}

  /// Preference the meta bottom bar reads as the delay of its button animation.
  static constexpr const char* bottomButtonsAnimDelay = "bottom_buttons_anim_delay";

  /// From the main menu to `loadScene` ("Meta").
  Routine LoadMetaScene(std::string loadScene);
  /// From level scene `unloadScene` back to "Meta": loads and activates it, then unloads the level.
  Routine GoToLobby(std::string unloadScene);
  /// To level `loadScene`: unloads the active scene first (none when the main scene is the
  /// active one, as from the main menu), then loads the level.
  Routine LoadScene(std::string loadScene);

  /// True from the start of a transition until its scenes are switched. A transition asked for
  /// meanwhile is ignored with a warning: two interleaved ones would load and unload twice.
  bool busy() const { return *busy_; }

 private:
  Parts parts_;
  // Shared with the running routine, which may outlive this loader by a frame.
  std::shared_ptr<bool> busy_ = std::make_shared<bool>(false);
};

}  // namespace lumen
