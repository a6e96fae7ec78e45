/*
 * Reveals a Text a few letters at a time by raising its visible character limit on each update.
 * ShowText resets the count and sets the writing flag, Update advances it, and both the natural
 * end and an early skip go through SkipWriting, so the event is raised once per text.
 */
#include "platform/ui/letter_by_letter_label.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace lumen {

LUMEN_COMPONENT(LetterByLetterLabel) {
  t.Base<Behaviour>();
  t.Field("lettersPerSecond", &LetterByLetterLabel::lettersPerSecond);
  t.Field("onTextShowed", &LetterByLetterLabel::onTextShowed);
  t.Method("ShowText", &LetterByLetterLabel::ShowText);
  t.Method("SkipWriting", &LetterByLetterLabel::SkipWriting);
}

Text* LetterByLetterLabel::label() const { return GetComponent<Text>(); }

void LetterByLetterLabel::ShowText(const std::string& text) {
  Text* t = label();
  if (!t) {
    Log::Error("{}: LetterByLetterLabel needs a Text on the same object", gameObject()->Path());
    return;
  }
  t->text = text;
  t->maxVisibleCharacters = 0;
  shown_ = 0;
  writing_ = true;
  // Text with nothing visible, such as empty text, finishes at once instead of waiting for an
  // update.
  if (t->visibleLength() == 0) SkipWriting();
}

void LetterByLetterLabel::SkipWriting() {
  if (Text* t = label()) t->maxVisibleCharacters = -1;
  if (!writing_) return;
  writing_ = false;
  onTextShowed.Invoke();
}

void LetterByLetterLabel::Update() {
  if (!writing_) return;
  Text* t = label();
  if (!t) return;
  // The count stays fractional between frames: 30 letters per second over 0.05 s adds 1.5, which
  // shows one letter and keeps the half.
  shown_ += Time::deltaTime() * std::max(1.0f, lettersPerSecond);
  int total = t->visibleLength();
  if (shown_ >= total) {
    SkipWriting();
    return;
  }
  t->maxVisibleCharacters = static_cast<int>(shown_);
}

}  // namespace lumen
