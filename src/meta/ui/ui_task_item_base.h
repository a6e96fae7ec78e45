#pragma once
// A row of the task book: the task's picture, text and the price of its next sub-task; its
// action starts that sub-task. The kinds of rows derive from it.
#include <cstdint>
#include <string>

#include "persistence/area_type.h"
#include "persistence/task.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class Button;
class Image;
class Text;
class UITaskPanel;
struct Sprite;

/// Image key of a loaded sprite ("atlas/name"); empty for none.
std::string SpriteKey(const Sprite* sprite);
/// `s` without surrounding white space (keys typed into the catalogue).
std::string TrimSpaces(const std::string& s);
/// The current area's picture of the task keyed `taskKey`; null while it is not loaded.
const Sprite* OldTaskThumb(const std::string& taskKey);
/// The interface's task book; null without the interface.
UITaskPanel* CurrentTaskPanel();

class ITaskItem {
 public:
  virtual ~ITaskItem() = default;
  virtual void InitItem(AreaType areaType, const Task& task, int progress, int decorId) = 0;
  virtual void UpdateItem(int progress) = 0;
  virtual void ActionClicked() = 0;
};

class UITaskItemBase : public Behaviour, public ITaskItem {
 public:
  Ref<Image> icon;
  Ref<Text> description;
  Ref<Text> starTxt;
  Ref<Image> starImg;
  Ref<Button> action;
  std::int32_t progress = 0;
  std::int32_t decorId = 0;
  Task task;
  AreaType areaType = AreaType::bedroom;
  int TaskLenght() const { return static_cast<int>(task.subTasks.size()); }

  void Start() override;
  void InitItem(AreaType areaType, const Task& task, int progress, int decorId) override;
  void UpdateItem(int progress) override;
  void ActionClicked() override;
  virtual void AnimateStarAndHidePopup();
};

}  // namespace lumen
