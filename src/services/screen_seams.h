#pragma once
// The screens and meta panels that the services call. Each hook is set by the screen that
// answers it while that screen exists (and cleared when it goes); an empty hook means the
// screen is absent and the service skips that step, as it does for an absent main menu.
#include <functional>
#include <string>

namespace lumen {

enum class MessagePopupType { Info = 0, Update = 1 };

struct ScreenSeams {
  // Main menu (ViewMainMenu.instance).
  static inline std::function<void()> MoveRemoveAdsBannerUp;
  static inline std::function<void()> MoveRemoveAdsButtonDown;
  // Level complete screen: its cross promotion panel's Show() (ViewGameOver.instance).
  static inline std::function<void()> ShowCrossPromotion;
  // Gameplay screen's SkipReward() (ViewGamePlay.instance).
  static inline std::function<void()> SkipReward;
  // Meta UI manager (UIManager.Ins): decor option panel CompleteTask(), task panel Hide(),
  // free bear screen Show(), common popup Show(title, description).
  static inline std::function<void()> DecorOptionCompleteTask;
  static inline std::function<void()> TaskPanelHide;
  static inline std::function<void()> FreeBearShow;
  static inline std::function<void(const std::string&, const std::string&)> CommonPopupShow;
  // The level game's message popup (GameManager.instance.messagePopup).
  static inline std::function<void(const std::string&, const std::string&, MessagePopupType)> MessagePopupShow;

  /// Clears every hook (tests).
  static void Reset() {
    MoveRemoveAdsBannerUp = MoveRemoveAdsButtonDown = ShowCrossPromotion = SkipReward = nullptr;
    DecorOptionCompleteTask = TaskPanelHide = FreeBearShow = nullptr;
    CommonPopupShow = nullptr;
    MessagePopupShow = nullptr;
  }
};

}  // namespace lumen
