#pragma once
// Sets the engine's multi-touch switch when its scene starts.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

/// Sets the engine's multi-touch switch when its scene starts.
class MultiTouchSetting : public Behaviour {
 public:
  bool isMultitouchEnabled = false;
  void Start() override;
};

}  // namespace lumen
