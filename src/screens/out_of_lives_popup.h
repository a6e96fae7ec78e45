#pragma once
// The out-of-lives popup: kept in the main scene, hidden at start, opened by no code.
#include <string>

#include "screens/custom_popup_animator.h"
#include "platform/core/instance.h"
#include "screens/message_popup_type.h"

namespace lumen {

class OutOfLivesPopup : public CustomPopupAnimator {
 public:
  static inline Instance<OutOfLivesPopup> instance;
  void Awake() override;
  void OnDestroy() override;
  /// Shows the popup at once; the texts are not used.
  void ShowMessage(const std::string& title, const std::string& message, MessagePopupType type);
};

}  // namespace lumen
