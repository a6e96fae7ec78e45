#pragma once
// Puts the eight level screens into their start state: all hidden, then the main menu shown.
#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/core/object.h"

namespace lumen {

class UIView;
class ViewLoading;
class ViewSetting;
class ViewMainMenu;
class ViewGamePlay;
class ViewGameOver;
class ViewBoxGame;
class ViewGameFail;
class ViewShop;

class ViewController : public Behaviour {
 public:
  static inline Instance<ViewController> instance;

  Ref<ViewLoading> viewLoading;
  Ref<ViewSetting> viewSetting;
  Ref<ViewMainMenu> viewMainMenu;
  Ref<ViewGamePlay> viewGamePlay;
  Ref<ViewGameOver> viewGameOver;
  Ref<ViewBoxGame> viewBoxGame;
  Ref<ViewGameFail> viewGameFail;
  Ref<ViewShop> viewShop;
  Ref<UIView> currentView;

  void Awake() override { instance = this; }
  void OnDestroy() override;
  void Start() override;
  void ChangeView(UIView* targetView);
};

}  // namespace lumen
