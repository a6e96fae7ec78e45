/*
 * Shows a title, a text and one button whose label and action follow the message type.
 * `ShowMessage` rebinds the button, shows the popup without animation and then writes the texts.
 */
#include "screens/message_popup.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/services/app_links.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/game_flow.h"

namespace lumen {

void MessagePopup::Construct(GameFlow* flow) { flow_ = flow; }

void MessagePopup::Awake() {
  CustomPopupAnimator::Awake();
  Hide(false);
}

void MessagePopup::ShowMessage(const std::string& titleText, const std::string& messageText, MessagePopupType type) {
  SetUpMessage(type);
  Show(false);
  if (Text* t = title.get()) t->SetText(titleText);
  if (Text* m = message.get()) m->SetText(messageText);
}

void MessagePopup::SetUpMessage(MessagePopupType messageType) {
  messagePopupType = messageType;
  Button* b = button.get();
  if (!b) return;
  // The popup is reused, so the previous message's listener has to go first; otherwise one click
  // would run both actions.
  b->onClick.RemoveAllListeners();
  const auto& children = b->gameObject()->children();
  // The label is the text on the button's first child, not `buttonText`; without it only the click
  // action changes.
  Text* label = children.empty() ? nullptr : children.front()->GetComponent<Text>();
  if (messageType == MessagePopupType::Update) {
    if (label) label->SetText("Update");
    b->onClick.AddListener(this, [this] {
      // The flow is looked up at click time. This action does not hide the popup.
      if (GameFlow* flow = flow_.get()) Instance<AppLinks>::Require().OpenURL(flow->GetStoreLink());
    });
  } else if (messageType == MessagePopupType::Info) {
    if (label) label->SetText("Ok");
    b->onClick.AddListener(this, [this] { Hide(false); });
  }
}

LUMEN_COMPONENT(MessagePopup) {
  t.Base<CustomPopupAnimator>();
  t.Field("messagePopupType", &MessagePopup::messagePopupType);
  t.Field("title", &MessagePopup::title);
  t.Field("message", &MessagePopup::message);
  t.Field("button", &MessagePopup::button);
  t.Field("buttonText", &MessagePopup::buttonText);
  t.Method("Close", &MessagePopup::Close);
  t.Inject(&MessagePopup::Construct);
}

}  // namespace lumen
