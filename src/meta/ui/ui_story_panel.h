#pragma once
// The opening story: its lines typed one by one, Next and Skip.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class Button;
class LetterByLetterLabel;
class RectTransform;

class UIStoryPanel : public Behaviour {
 public:
  std::int32_t index = 0;
  Ref<LetterByLetterLabel> text;
  Ref<Button> nextButton;
  Ref<RectTransform> skipTransform;
  std::vector<std::string> texts;

  void Show();
  void Hide();
  void StartStory();
  void OnTextAnimCompleted();
  void NextButtonClicked();
};

}  // namespace lumen
