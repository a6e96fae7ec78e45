#pragma once
// The festival's executor: takes the camera to the chosen item and opens the event decoration
// panel on its festive look.
#include "meta/tasks/task_base.h"

namespace lumen {

class CameraController;

class EventDecorTask : public TaskBase {
 public:
  EventDecorTask() { taskType = TaskType::Decor; }
  ~EventDecorTask() override;
  void Init(CameraController* cameraController);
  void OnEnable() override;
  void OnDisable() override;
  void DoEventTaskHandler(TaskType taskType, AreaType areaType, const std::string& taskKey,
                          const std::string& subTaskKey, int decorId, bool redecor);

 protected:
  /// Festival sub-tasks arrive by DoEventTask only.
  void DoTask(AreaType, const Task&, const SubTask&, int, bool) override {}

 private:
  Ref<CameraController> cameraController;
  Subscription eventTask_;
};

}  // namespace lumen
