/*
 * Walks the player through two pointers in a fixed order: Show starts at the event button,
 * EventButtonClicked moves on to the gem counter, and HUDGemsContinueClicked closes the panel and
 * opens the next popup. Pointers that are not assigned are skipped.
 */
#include "festival/ui_event_tutorial_panel.h"

#include "festival/ui_earn_diyas_popup.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(UIEventTutorialPanel) {
  t.Base<Behaviour>();
  t.Field("eventBtn", &UIEventTutorialPanel::eventBtn);
  t.Field("hudGems", &UIEventTutorialPanel::hudGems);
  t.Method("Show", &UIEventTutorialPanel::Show);
  t.Method("EventButtonClicked", &UIEventTutorialPanel::EventButtonClicked);
  t.Method("HUDGemsContinueClicked", &UIEventTutorialPanel::HUDGemsContinueClicked);
}

// Placed active so it wakes and publishes itself; hidden until asked for.
void UIEventTutorialPanel::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void UIEventTutorialPanel::Show() {
  // Both objects are set explicitly, so a repeated showing starts at the first pointer whatever
  // step the last one ended on.
  if (hudGems) hudGems->SetActive(false);
  if (eventBtn) eventBtn->SetActive(true);
  gameObject()->SetActive(true);
}

void UIEventTutorialPanel::EventButtonClicked() {
  if (hudGems) hudGems->SetActive(true);
  if (eventBtn) eventBtn->SetActive(false);
}

void UIEventTutorialPanel::HUDGemsContinueClicked() {
  gameObject()->SetActive(false);
  if (hudGems) hudGems->SetActive(false);
  if (UIEarnDiyasPopup* p = UIEarnDiyasPopup::instance) p->Show();
}

}  // namespace lumen
