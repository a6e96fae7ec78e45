#pragma once
// Shown by the event button while the entrance is locked: how many tasks of the event area are
// left before the festival opens, as a text and a bar.
#include "platform/core/component.h"
#include "platform/core/instance.h"

namespace lumen {

class AssignedTaskData;
class Image;
class Text;

class UIEventLockPopup : public Behaviour {
 public:
  static inline Instance<UIEventLockPopup> instance;

  Ref<Text> description;
  Ref<Image> progress;

  void Init(AssignedTaskData* assignedTaskData);
  void Awake() override;
  void Show();
  void SetPopup();
  void Hide();

 private:
  Ref<AssignedTaskData> assignedTaskData;
};

}  // namespace lumen
