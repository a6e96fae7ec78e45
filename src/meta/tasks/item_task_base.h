#pragma once
// Executors whose sub-task is about one item of the area: they take the camera to it first.
#include "meta/tasks/task_base.h"

namespace lumen {

class CameraController;

class ItemTaskBase : public TaskBase {
 public:
  void Init(CameraController* cameraController);

 protected:
  /// Moves the camera to the item named by the sub-task; skipped when the area lacks it.
  void MoveCameraToItem(AreaType areaType, const std::string& key) const;

 private:
  Ref<CameraController> cameraController;
};

}  // namespace lumen
