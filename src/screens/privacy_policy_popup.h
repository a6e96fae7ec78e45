#pragma once
// Covers the main menu on the first start until the player accepts the privacy policy.
#include <string>

#include "platform/core/instance.h"
#include "platform/core/object.h"
#include "screens/custom_popup_animator.h"

namespace lumen {

class SoundManager;

class PrivacyPolicyPopup : public CustomPopupAnimator {
 public:
  static constexpr const char* isPolicyAccepted = "PrivacyPolicy";
  static inline Instance<PrivacyPolicyPopup> instance;

  std::string link;

  void Construct(SoundManager* sounds);
  void Awake() override;
  void OnDestroy() override;
  void AcceptButtonClicked();
  void OpenLink();

 private:
  Ref<SoundManager> sounds_;
};

}  // namespace lumen
