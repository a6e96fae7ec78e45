#pragma once
// The meta scene's message box: a title and a text.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class Text;

/// Shows a message in the meta interface's common popup, when there is one (the reply of the
/// purchases the meta screens ask for).
void ShowInCommonPopup(const std::string& title, const std::string& description);

class UICommonPopup : public Behaviour {
 public:
  Ref<Text> titleTxt;
  Ref<Text> descriptionTxt;
  virtual void Show(const std::string& title, const std::string& description);
  void Hide();
};

}  // namespace lumen
