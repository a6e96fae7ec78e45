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

class ViewLoading : public UIView {
 public:
  static inline Instance<ViewLoading> instance;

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
  void Show() override;
  void Hide() override;

  /// Follows `operation` until it is done, letting the scene activate once it is ready.
  Routine LoadingCoroutine(SceneOperation operation);
  /// Fills the bar, waits 1.2 s and hides the screen.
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
};

}  // namespace lumen
