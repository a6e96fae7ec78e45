#pragma once
// The heads-up screen over a running level: level number, coins, collected cutters, and the
// home, restart and skip-level buttons. Showing it starts a level.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/signal.h"
#include "platform/core/instance.h"
#include "screens/ui_view.h"

namespace lumen {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

class ViewGamePlay : public UIView {
 public:
  static inline Instance<ViewGamePlay> instance;
  static constexpr float kSkipOffer = 10;  // seconds into a level before the skip button slides in

  Ref<Text> levelNumber, score;
  std::vector<Ref<Image>> filledCutters;
  Ref<GameObject> cutterObjectAnimate;
  Ref<Transform> content;
  Ref<Camera> camera;
  Ref<Button> home, restart;
  Ref<RectTransform> skipVideo;
  bool isShowing = false;

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

  void Show() override;
  void Hide() override;
  void ShowUI();
  bool IsShowing() const { return isShowing; }
  void ChangeScore(int64_t currentScore);
  void ChangeScoreText(const std::string& total);
  void CutterDetected(Transform* cutter);
  void ReloadGame();
  void HomeButton();
  void SkipLevel();
  void SkipReward();
  void OnBack();

 private:
  void LogLevel(const char* event);
  ListenerId coinListener_ = 0;
};

}  // namespace lumen
