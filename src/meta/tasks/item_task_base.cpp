/*
 * Looks up a sub-task's item by key through TaskBase::FindItem and hands its position to the
 * injected camera controller; without an item or a controller the camera stays where it is.
 */
#include "meta/tasks/item_task_base.h"

#include "meta/world/camera_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"

namespace lumen {

LUMEN_COMPONENT(ItemTaskBase) {
  t.Base<TaskBase>();
  t.Inject(&ItemTaskBase::Init);
}

void ItemTaskBase::Init(CameraController* camera) { cameraController = camera; }

void ItemTaskBase::MoveCameraToItem(AreaType areaType, const std::string& key) const {
  if (GameObject* item = FindItem(areaType, key); item && cameraController)
    cameraController->SetCameraPosition(item->transform()->position());
}

}  // namespace lumen
