/*
 * Shows one of two buttons depending on whether the event tutorial is done, and hides again when
 * either is clicked. Continue also reveals the gem counter and records the tutorial as done, so
 * the saved status links one showing to the next.
 */
#include "festival/ui_earn_diyas_popup.h"

#include "festival/event_ui_host.h"
#include "persistence/game_data.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/button.h"

namespace lumen {

LUMEN_COMPONENT(UIEarnDiyasPopup) {
  t.Base<Behaviour>();
  t.Field("continueBtn", &UIEarnDiyasPopup::continueBtn);
  t.Field("okBtn", &UIEarnDiyasPopup::okBtn);
  t.Inject(&UIEarnDiyasPopup::Construct);
  t.Method("Show", &UIEarnDiyasPopup::Show);
  t.Method("Hide", &UIEarnDiyasPopup::Hide);
}

void UIEarnDiyasPopup::Construct(GameData* data) { gameData = data; }

void UIEarnDiyasPopup::Awake() {
  instance = this;
  // Listeners are added once, however often the popup is shown.
  if (Button* b = continueBtn.get()) b->onClick.AddListener(this, [this] { ContinueClicked(); });
  if (Button* b = okBtn.get()) b->onClick.AddListener(this, [this] { OkClicked(); });
  // Placed active so it wakes and publishes itself; hidden until asked for.
  gameObject()->SetActive(false);
}

void UIEarnDiyasPopup::Show() {
  // Any status other than 0 counts as done. Without game data the tutorial counts as open, so
  // Continue appears; exactly one button is asked to show in each case.
  const bool tutorialDone = gameData && gameData->EventTutorialStatus() != 0;
  if (continueBtn) continueBtn->gameObject()->SetActive(!tutorialDone);
  if (okBtn) okBtn->gameObject()->SetActive(tutorialDone);
  gameObject()->SetActive(true);
}

void UIEarnDiyasPopup::Hide() { gameObject()->SetActive(false); }

void UIEarnDiyasPopup::ContinueClicked() {
  Hide();
  if (EventUiHost* host = EventUiHost::instance) host->ShowHudGems();
  // From here on Show offers OK instead of Continue.
  if (gameData) gameData->SetEventTutorialStatus(1);
}

void UIEarnDiyasPopup::OkClicked() { Hide(); }

}  // namespace lumen
