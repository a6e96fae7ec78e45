#pragma once
// Writes its object's Text out letter by letter (markup is not counted) and raises
// onTextShowed once the whole text shows. Writing runs on game time.
#include <string>

#include "platform/core/component.h"
#include "platform/core/widget_event.h"

namespace lumen {

class Text;

class LetterByLetterLabel : public Behaviour {
 public:
  float lettersPerSecond = 30;
  WidgetEvent<> onTextShowed;

  /// Starts writing `text` from its first letter.
  void ShowText(const std::string& text);
  /// Shows the rest at once (and raises onTextShowed if it was still writing).
  void SkipWriting();
  bool isWriting() const { return writing_; }

  void Update() override;

 private:
  Text* label() const;
  bool writing_ = false;
  float shown_ = 0;
};

}  // namespace lumen
