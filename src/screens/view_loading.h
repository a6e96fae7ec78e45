#pragma once
// The loading screen over every scene transition: a title that fades in, a progress bar with
// "Loading.. N%" that follows the scene load, then fills and fades out once the scene is loaded.
#include <string>
#include <vector>

#include "platform/core/scene_manager.h"
#include "platform/core/instance.h"
#include "platform/tween/tween.h"
#include "screens/ui_view.h"

namespace lumen {

class Text;
class Image;
class Animator;

/// How long each part of one cover of the loading screen lasts. The full cover suits the house,
/// whose load the player waits for anyway; a level load shows the title briefly, and a restart
/// only covers the swap (the player has just seen the level, there is nothing to announce).
struct LoadingPace {
  bool title = true;        // the title fades in
  float titleDelay = 0.5f;  // from the show until the title starts to fade in
  float titleFade = 0.5f;
  float fill = 0.5f;        // the bar's run to full once the scene has loaded
  float hold = 1.2f;        // from the scene loaded until the hide starts
  float fadeOut = 1.0f;     // from the start of the hide until the screen is off
};

class ViewLoading : public UIView {
 public:
  static inline Instance<ViewLoading> instance;

  using Pace = LoadingPace;
  static constexpr Pace kFullPace{};
  static constexpr Pace kLevelPace{true, 0.0f, 0.25f, 0.3f, 0.35f, 0.35f};
  static constexpr Pace kRestartPace{false, 0.0f, 0.0f, 0.15f, 0.15f, 0.25f};

  float currentProgress = 0;
  Ref<Text> loadingText;
  Ref<Image> progress;
  Ref<Image> title;
  /// Driven with the triggers "hide" (as the screen shows) and "show" (as it hides).
  Ref<Animator> anim;
  /// Run only while the screen is shown.
  std::vector<Ref<Behaviour>> animatorList;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Show() override { Show(kFullPace); }
  /// Shows the screen for one cover at `pace`; the completion routine and the hide follow it.
  void Show(const Pace& pace);
  void Hide() override;
  const Pace& pace() const { return pace_; }

  /// Follows `operation` until it is done, letting the scene activate once it is ready.
  Routine LoadingCoroutine(SceneOperation operation);
  /// Fills the bar, waits (1.2 s at the full pace) and hides the screen.
  Routine LoadingCoroutine();
  void StartLoading(SceneOperation operation);
  void SetProgress(float progressValue, const std::string& percentage, bool isAnimated, float speed);
  /// As the animated SetProgress, retried each frame until no other bar tween runs.
  Routine SetProgressComplete(float progressValue, std::string percentage, bool isAnimated, float speed);

 private:
  static std::string Label(const std::string& percentage) { return "Loading.. " + percentage + "%"; }
  bool TryStartFill(float speed);
  void SetAnimators(bool on);
  Tween barTween_;
  Pace pace_;
};

}  // namespace lumen
