#pragma once
// Covers the main menu on the first start until the player accepts the privacy policy.
#include <string>

#include "screens/custom_popup_animator.h"
#include "platform/core/instance.h"

namespace lumen {

class PrivacyPolicyPopup : public CustomPopupAnimator {
 public:
  static constexpr const char* isPolicyAccepted = "PrivacyPolicy";
  static inline Instance<PrivacyPolicyPopup> instance;

  std::string link;

  void Awake() override;
  void OnDestroy() override;
  void AcceptButtonClicked();
  void OpenLink();
};

}  // namespace lumen
