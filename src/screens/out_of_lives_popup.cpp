/*
 * Registers the popup as the shared instance on waking, hides it and shows it without animation.
 */
#include "screens/out_of_lives_popup.h"

#include "platform/core/reflection.h"

namespace lumen {

void OutOfLivesPopup::Awake() {
  CustomPopupAnimator::Awake();
  instance = this;
  Hide(false);
}

void OutOfLivesPopup::OnDestroy() {
  // A popup that is no longer the instance leaves its successor registered.
  if (instance == this) instance = nullptr;
}

void OutOfLivesPopup::ShowMessage(const std::string&, const std::string&, MessagePopupType) { Show(false); }

LUMEN_COMPONENT(OutOfLivesPopup) {
  t.Base<CustomPopupAnimator>();
}

}  // namespace lumen
