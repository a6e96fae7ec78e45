#pragma once
// The meta scene's small screens: a message box, the not-enough-stars popup that sends the
// player to the next level, and the free-bear reward that flies a bear into the star counter.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace lumen {

class Text;
class Image;
class Transform;
class ParticleSystem;

class UICommonPopup : public Behaviour {
 public:
  Ref<Text> titleTxt;
  Ref<Text> descriptionTxt;
  virtual void Show(const std::string& title, const std::string& description);
  void Hide();
};

/// Shows a message in the meta interface's common popup, when there is one (the reply of the
/// purchases the meta screens ask for).
void ShowInCommonPopup(const std::string& title, const std::string& description);

class UINotEnoughStarsPopup : public Behaviour {
 public:
  void Show();
  void Hide();
  void PlayNowOnClick();
};

class UIFreeBearScreen : public Behaviour {
 public:
  Ref<Image> bearImage;
  Ref<Transform> bearStartPos;
  Ref<Transform> bearEndPos;
  Ease ease = Ease::InBack;
  Ref<ParticleSystem> particle;

  void Show();
  void Hide();
  void SetScreen();
  void PlayBearAnim();
};

}  // namespace lumen
