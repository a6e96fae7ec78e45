/*
 * Answers festival sub-task events of its own task type by moving the camera to the item and
 * opening the decoration panel. The subscription lasts from OnEnable to OnDisable, so a disabled
 * executor receives nothing.
 */
#include "festival/event_decor_task.h"

#include "festival/event_task_handler.h"
#include "festival/ui_event_decor_option_panel.h"
#include "meta/events/event_broker.h"
#include "meta/world/camera_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"

namespace lumen {

LUMEN_COMPONENT(EventDecorTask) {
  t.Base<TaskBase>();
  t.Inject(&EventDecorTask::Init);
}

EventDecorTask::~EventDecorTask() = default;

void EventDecorTask::Init(CameraController* camera) { cameraController = camera; }

void EventDecorTask::OnEnable() {
  eventTask_ = EventBroker::DoEventTask.Subscribe(this, &EventDecorTask::DoEventTaskHandler);
}

void EventDecorTask::OnDisable() { eventTask_.Reset(); }

void EventDecorTask::DoEventTaskHandler(TaskType type, AreaType areaType, const std::string& taskKey,
                                        const std::string& subTaskKey, int decorId, bool redecor) {
  if (type != taskType) return;
  if (GameObject* item = FindItem(areaType, subTaskKey); item && cameraController)
    cameraController->SetCameraPosition(item->transform()->position());
  // Two looks go along: decorId, which the panel hands back on cancel, and the festive look to
  // preview. The panel opens even when no item or camera was found.
  if (UIEventDecorOptionPanel* panel = UIEventDecorOptionPanel::instance)
    panel->Show(areaType, taskKey, subTaskKey, decorId, kFestiveLook, redecor);
}

}  // namespace lumen
