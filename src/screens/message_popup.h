#pragma once
// The level game's message popup: an information message with "Ok", or the update message
// whose button opens the store page.
#include <string>

#include "screens/custom_popup_animator.h"
#include "screens/message_popup_type.h"

namespace lumen {

class Button;
class GameFlow;
class Text;

class MessagePopup : public CustomPopupAnimator {
 public:
  MessagePopupType messagePopupType = MessagePopupType::Info;
  Ref<Text> title;
  Ref<Text> message;
  Ref<Button> button;
  Ref<Text> buttonText;

  /// The level flow that names the store page of the update message.
  void Construct(GameFlow* flow);
  void Awake() override;
  void ShowMessage(const std::string& titleText, const std::string& messageText, MessagePopupType type);
  /// Rebinds the button for `messageType`; any other value leaves it without a listener.
  void SetUpMessage(MessagePopupType messageType);
  void Close() { Hide(false); }

 private:
  Ref<GameFlow> flow_;
};

}  // namespace lumen
