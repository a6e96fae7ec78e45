/*
 * Opens and closes the popup and lets the player go straight into the current level. Closing
 * brings the bottom bar back.
 */
#include "meta/ui/ui_not_enough_stars_popup.h"

#include "meta/ui/ui_bottom_panel.h"
#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_task_panel.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(UINotEnoughStarsPopup) {
  t.Base<Behaviour>();
  t.Method("Hide", &UINotEnoughStarsPopup::Hide);
  t.Method("PlayNowOnClick", &UINotEnoughStarsPopup::PlayNowOnClick);
}

void UINotEnoughStarsPopup::Show() { gameObject()->SetActive(true); }
void UINotEnoughStarsPopup::Hide() {
  gameObject()->SetActive(false);
  if (UIManager::instance && UIManager::instance->bottomPanel) UIManager::instance->bottomPanel->Show();
}
void UINotEnoughStarsPopup::PlayNowOnClick() {
  // The task panel is closed first so it isn't left open behind the level; the final Hide then
  // closes this popup and restores the bar.
  if (UIManager::instance && UIManager::instance->taskPanel) UIManager::instance->taskPanel->Hide();
  StartCurrentLevel(*this);
  Hide();
}

}  // namespace lumen
