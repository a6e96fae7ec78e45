#pragma once
// The level complete screen: names the finished level, pays its star (the bear flies into the
// star counter), its festival gems and candy coins, offers a 500-coin video, and returns to the
// meta scene once the star has landed.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/tween/ease.h"
#include "platform/core/instance.h"
#include "platform/core/signal.h"
#include "platform/save/save_journal.h"
#include "screens/ui_view.h"

namespace lumen {

class Button;
class GameObject;
class Image;
class Text;

class ViewGameOver : public UIView {
 public:
  static inline Instance<ViewGameOver> instance;
  static constexpr int kBonusCoins = 500;

  Ref<Text> stars, gems, gemsTxt, levelNumber, score, currentLevelScore;
  Ref<Button> nextButton, openBoxButton;
  Ref<GameObject> hudGems, centerGems, tapToContinue, RewardedPopup, crossPromotion;
  Ref<Image> bearImage, gemsIcon;
  /// A particle effect: any component registering Play() and Stop().
  Ref<Behaviour> bearParticle;
  Ref<Transform> homeButton, reviveButton;
  Ref<Transform> homeButtonBasePosition, nextButtonBasePosition, reviveButtonBasePosition;
  Ref<Transform> homeButtonTargetPosition, nextButtonTargetPosition, reviveButtonTargetPosition;
  Ref<Transform> bearStartPos, bearEndPos, gemsStartPos, gemsEndPos;
  Ease moveEaseType = Ease::Flash;
  float moveSpeed = 1;
  float moveDelay = 1;
  float baseScale = 0.6f;
  float targetScale = 1;
  float scaleSpeed = 1;
  Ease scaleEaseType = Ease::Flash;
  int gemsReward = 0;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnEnable() override;
  void OnDisable() override;

  void Show() override;
  /// The cross promotion panel's advert, when the ad manager gives it its turn.
  void ShowCrossPromotion();
  void Hide() override;
  void SetUI();
  void TapToContinueClicked();
  void OnHomeButtonTapped();
  void NextLevel();
  void DoubleCoinClicked();
  void OpenBoxClicked();
  void OnRestartButtonTapped();
  void AddBonusCoin();
  void ChangeScore(int64_t currentScore);
  void ChangeScoreText(const std::string& total);
  void MoveToBasePosition();
  void PlayBearAnim();
  void PlayGemsAnim();
  /// The number of the level just finished.
  int FinishedLevel() const;

 private:
  void PlaceAtBase();
  void Animate();
  /// The star, and the gems while the festival is unlocked, of this showing: paid by the
  /// flights when they land, or at once when the player leaves before they do; once either way.
  void PayStar();
  void PayGems(int reward);
  /// False when this showing has already left (a second leave would start a second return).
  bool BeginLeave();
  ListenerId crossPromotionListener_ = 0;
  // Each showing has its own number, so a flight still running after a leave cannot pay into
  // the next showing.
  uint64_t showing_ = 0;
  bool starPaid_ = true, gemsPaid_ = true, leaving_ = false;
  // The level won, held open until its reward is paid: a kill before leaves the level unwon.
  std::optional<SaveTransaction> levelWon_;
  // The main camera's mask before this screen hid the levels' interface layer.
  std::optional<int> savedCullingMask_;
};

}  // namespace lumen
