#pragma once
// One picture in the strip that flashes a newly assigned task.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class Image;

class UITaskNotificationItem : public Behaviour {
 public:
  Ref<Image> icon;
  /// Shows the picture (an image key) and goes 2 s later.
  void InitItem(const std::string& spriteKey);
};

}  // namespace lumen
