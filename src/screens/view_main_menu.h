#pragma once
// The title screen of every app start: Play (into the meta scene), settings, shop, remove ads,
// and the box game in place of Play once three cutters are collected.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/signal.h"
#include "platform/core/instance.h"
#include "screens/ui_view.h"

namespace lumen {

class AdManager;
class AnalyticsManager;
class CoinManager;
class GameFlow;
class GameObject;
class IAPManager;
class MessagePopup;
class SoundManager;
class Text;

class ViewMainMenu : public UIView {
 public:
  static inline Instance<ViewMainMenu> instance;
  static constexpr const char* sessionCount = "session_count";
  static constexpr const char* removeAdsProduct = "com.zavortek.lumenhaus.removead";

  Ref<Transform> levelParent;
  std::vector<Ref<GameObject>> levels;
  Ref<GameObject> playButton;
  std::vector<Ref<Behaviour>> animatorList;
  Ref<Text> score;
  Ref<Transform> removeAdsButton, removeAdsTargetPosition, removeAdsBasePosition;
  Ref<GameObject> openBoxButton;
  Ref<MessagePopup> messagePopup;
  bool isTestView = false;

  /// The screens' services and the store that the remove-ads button buys from.
  void Construct(GameFlow* flow, CoinManager* coins, SoundManager* sounds, AnalyticsManager* analytics, AdManager* ads,
                 IAPManager* store);
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void OnAnalyticsReady();
  void Show() override;
  void Hide() override;
  void SetUI();
  void LoadMetaScene();
  void LoadLevel();
  void LoadLevel(int levelNumber);
  void ChangeScore(int64_t currentScore);
  void ChangeScoreText(const std::string& total);
  void PurchaseNoAds();
  void SettingButtonClicked();
  void ShopButtonClicked();
  void OpenBoxClicked();
  void MoveRemoveAdsBannerUp();
  void MoveRemoveAdsButtonDown();

 private:
  void ClearLevelParent();
  void SetAnimators(bool on);
  Ref<IAPManager> store_;
  ListenerId analyticsListener_ = 0, coinListener_ = 0, bannerListener_ = 0;
};

}  // namespace lumen
