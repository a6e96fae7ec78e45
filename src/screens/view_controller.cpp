/*
 * Keeps track of one current view and swaps it for another. Start hides the assigned views and
 * sends the main menu through ChangeView, which hides the old view before it records and shows the
 * new one. Views that are shown or hidden by direct calls do not update currentView.
 */
#include "screens/view_controller.h"

#include "platform/core/reflection.h"
#include "screens/view_box_game.h"
#include "screens/view_game_fail.h"
#include "screens/view_game_over.h"
#include "screens/view_game_play.h"
#include "screens/view_loading.h"
#include "screens/view_main_menu.h"
#include "screens/view_setting.h"
#include "screens/view_shop.h"

namespace lumen {

void ViewController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ViewController::Start() {
  UIView* views[] = {viewSetting.get(), viewMainMenu.get(), viewGamePlay.get(), viewGameOver.get(),
                     viewLoading.get(), viewBoxGame.get(),  viewGameFail.get(), viewShop.get()};
  for (UIView* v : views)
    if (v) v->Hide();
  ChangeView(viewMainMenu.get());
}

// A null target hides the current view and leaves none in its place. Passing the view that is
// already current hides it and shows it again.
void ViewController::ChangeView(UIView* targetView) {
  if (UIView* current = currentView.get()) current->Hide();
  currentView = targetView;
  if (targetView) targetView->Show();
}

LUMEN_COMPONENT(ViewController) {
  t.Base<Behaviour>();
  t.Field("viewLoading", &ViewController::viewLoading);
  t.Field("viewSetting", &ViewController::viewSetting);
  t.Field("viewMainMenu", &ViewController::viewMainMenu);
  t.Field("viewGamePlay", &ViewController::viewGamePlay);
  t.Field("viewGameOver", &ViewController::viewGameOver);
  t.Field("viewBoxGame", &ViewController::viewBoxGame);
  t.Field("viewGameFail", &ViewController::viewGameFail);
  t.Field("viewShop", &ViewController::viewShop);
}

}  // namespace lumen
