#pragma once
// The box game, the reward for three collected cutters: a row of coin boxes of which the player
// may open `totalGiftAttempt`, one at a time, each paying a random multiple of 5 coins.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/signal.h"
#include "platform/core/instance.h"
#include "screens/ui_view.h"

namespace lumen {

class Button;
class CoinAnimation;
class CoinBox;
class Image;
class Text;

class ViewBoxGame : public UIView {
 public:
  static inline Instance<ViewBoxGame> instance;

  Ref<Text> totalScoreText, totalScoreHUDText;
  Ref<Transform> totalCoinsPosition, content;
  Ref<CoinAnimation> coinAnimation;
  int minValue = 1, maxValue = 2;
  int giftAttemptCount = 0;
  int totalGiftAttempt = 3;
  int totalScore = 0;
  std::vector<Ref<Image>> giftImage;
  Ref<Button> nextButton;
  std::vector<Ref<CoinBox>> coinbox;
  bool isAnimating = false;

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

  void Show() override;
  void ShowAnimated(AnimationDirection sourceDirection) override;
  void Reset();
  void NextButtonClicked() { Hide(); }
  /// Reserves one opening; false (nothing changes) while a box opens or none are left.
  bool RequestOpenBox();
  void AddTotalPrize(int score);
  void ChangeScore(int64_t score);

 private:
  Routine ListenToWallet();
  ListenerId coinListener_ = 0;
};

}  // namespace lumen
