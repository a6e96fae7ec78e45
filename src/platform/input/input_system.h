#pragma once
// Frame step 1 for the key state.
#include "platform/core/engine_system.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace lumen {

class InputSystem : public EngineSystem {
 public:
  InputSystem() { Input::Reset(); }
  void OnInput() override { Input::BeginFrame(Time::frameCount()); }
};

}  // namespace lumen
