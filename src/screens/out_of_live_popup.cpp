/*
 * Publishes itself through a static instance and starts hidden; showing it skips the animation.
 */
#include "screens/out_of_live_popup.h"

#include "platform/core/reflection.h"

namespace lumen {

void OutOfLivePopup::Awake() {
  CustomPopupAnimator::Awake();
  instance = this;
  Hide(false);
}

void OutOfLivePopup::OnDestroy() {
  // Leaves the slot alone if another popup has taken it.
  if (instance == this) instance = nullptr;
}

void OutOfLivePopup::ShowMessage(const std::string&, const std::string&, MessagePopupType) { Show(false); }

LUMEN_COMPONENT(OutOfLivePopup) {
  t.Base<CustomPopupAnimator>();
}

}  // namespace lumen
