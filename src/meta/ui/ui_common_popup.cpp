/*
 * Shows and hides the meta scene's message popup; ShowInCommonPopup lets callers use it without
 * holding the panel, and does nothing when the UI manager or its popup is absent.
 */
#include "meta/ui/ui_common_popup.h"

#include "meta/ui/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/text.h"

namespace lumen {

LUMEN_COMPONENT(UICommonPopup) {
  t.Base<Behaviour>();
  t.Field("titleTxt", &UICommonPopup::titleTxt);
  t.Field("descriptionTxt", &UICommonPopup::descriptionTxt);
  t.Method("Hide", &UICommonPopup::Hide);
}

void ShowInCommonPopup(const std::string& title, const std::string& description) {
  if (UIManager::instance && UIManager::instance->commonPopup) UIManager::instance->commonPopup->Show(title, description);
}

void UICommonPopup::Show(const std::string& title, const std::string& description) {
  // The texts are filled in before activation, so the previous message is not seen.
  if (titleTxt) titleTxt->SetText(title);
  if (descriptionTxt) descriptionTxt->SetText(description);
  gameObject()->SetActive(true);
}
void UICommonPopup::Hide() { gameObject()->SetActive(false); }

}  // namespace lumen
