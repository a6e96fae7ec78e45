/*
 * Shows or hides the policy popup on waking according to a stored preference. Accepting hides it
 * and stores the answer that `Awake` checks at the next start.
 */
#include "screens/privacy_policy_popup.h"

#include "platform/core/reflection.h"
#include "platform/prefs/prefs.h"
#include "platform/services/device_info.h"
#include "services/sound_manager.h"

namespace lumen {

void PrivacyPolicyPopup::Construct(SoundManager* sounds) { sounds_ = sounds; }

void PrivacyPolicyPopup::Awake() {
  CustomPopupAnimator::Awake();
  instance = this;
  // The comparison is exact: a missing entry, or "true" in lower case, shows the popup.
  if (Prefs::GetString(isPolicyAccepted, "") != "True")
    Show(false);
  else
    Hide(false);
}

void PrivacyPolicyPopup::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PrivacyPolicyPopup::AcceptButtonClicked() {
  Hide(false);
  // Must stay the same text that `Awake` compares with, or the popup would come back.
  Prefs::SetString(isPolicyAccepted, "True");
  if (SoundManager* s = sounds_.get()) s->PlayButtonSound(1);
}

// The device's opener: the desktop browser in the window, a log line headless.
void PrivacyPolicyPopup::OpenLink() { DeviceInfo::OpenURL(link); }

LUMEN_COMPONENT(PrivacyPolicyPopup) {
  t.Base<CustomPopupAnimator>();
  t.Field("link", &PrivacyPolicyPopup::link);
  t.Method("AcceptButtonClicked", &PrivacyPolicyPopup::AcceptButtonClicked);
  t.Method("OpenLink", &PrivacyPolicyPopup::OpenLink);
  t.Inject(&PrivacyPolicyPopup::Construct);
}

}  // namespace lumen
