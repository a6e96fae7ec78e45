#pragma once
// The strip that flashes the picture of each newly assigned task.
#include <string>

#include "meta/events/broker_event.h"
#include "meta/world/template_loader.h"
#include "persistence/task.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace lumen {

class Transform;

class UITaskNotificationArea : public TemplateLoader {
 public:
  std::string key = "TaskNotificationItem";
  Ref<Transform> itemContainer;
  /// How long a notification waits for its task's thumbnail before it is dropped.
  float thumbWaitSeconds = 5.0f;
  void OnEnable() override;
  void OnDisable() override;
  void OnTaskAssignedHandler(const Task& task);

 private:
  Subscription taskAssigned_;
  Routine Notify(std::string taskKey);
};

}  // namespace lumen
