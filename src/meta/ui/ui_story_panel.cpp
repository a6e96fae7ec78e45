/*
 * Plays a list of texts one at a time and then hands over to the tutorial's camera movement. Show
 * wires the listeners and starts at the first text; each finished text enables the Next button,
 * and each click disables it again and moves index on. The button is therefore usable only between
 * texts.
 */
#include "meta/ui/ui_story_panel.h"

#include "meta/ui/tutorial_handler.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/letter_by_letter_label.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

LUMEN_COMPONENT(UIStoryPanel) {
  t.Base<Behaviour>();
  t.Field("text", &UIStoryPanel::text);
  t.Field("nextButton", &UIStoryPanel::nextButton);
  t.Field("skipTransform", &UIStoryPanel::skipTransform);
  t.Field("texts", &UIStoryPanel::texts);
  t.Method("OnTextAnimCompleted", &UIStoryPanel::OnTextAnimCompleted);
  t.Method("NextButtonClicked", &UIStoryPanel::NextButtonClicked);
}

void UIStoryPanel::Show() {
  gameObject()->SetActive(true);
  if (nextButton) {
    // Show may run again on the same panel; without clearing first, one click would call
    // NextButtonClicked twice and jump over a text.
    nextButton->onClick.RemoveAllListeners();
    nextButton->onClick.AddListener(this, [this] { NextButtonClicked(); });
    nextButton->SetInteractable(false);
  }
  if (text) {
    text->onTextShowed.RemoveAllListeners();
    text->onTextShowed.AddListener(this, [this] { OnTextAnimCompleted(); });
  }
  if (skipTransform) skipTransform->gameObject()->SetActive(false);
  StartStory();
}

void UIStoryPanel::Hide() { gameObject()->SetActive(false); }

void UIStoryPanel::StartStory() {
  index = 0;
  if (text && !texts.empty()) text->ShowText(texts[0]);
}

void UIStoryPanel::OnTextAnimCompleted() {
  if (nextButton) nextButton->SetInteractable(true);
  RectTransform* rt = skipTransform.get();
  if (!rt) return;
  rt->gameObject()->SetActive(true);
  // The tween is bound to rt so that NextButtonClicked can stop it with Kill(rt). Only y moves; x
  // is read afresh at each step and kept.
  Tweens::To<float>(rt, [rt] { return rt->anchoredPosition().y; },
                    [rt](float y) { rt->SetAnchoredPosition({rt->anchoredPosition().x, y}); }, 25.f, 0.5f)
      .SetEase(Ease::InOutCubic)
      .SetLoops(10, LoopType::Yoyo);
}

void UIStoryPanel::NextButtonClicked() {
  if (RectTransform* rt = skipTransform.get()) {
    Tweens::Kill(rt);
    rt->gameObject()->SetActive(false);
  }
  if (nextButton) nextButton->SetInteractable(false);
  ++index;
  // With 3 texts, the first two clicks show texts 1 and 2; the third makes index 3 and ends the
  // story.
  if (index < static_cast<int>(texts.size())) {
    if (text) text->ShowText(texts[index]);
    return;
  }
  Log::Error("Story completed!");
  if (TutorialHandler::instance) TutorialHandler::instance->StartCameraMovement();
  Hide();
}

}  // namespace lumen
