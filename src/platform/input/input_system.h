#pragma once
// Frame step 1 for the key and pointer state.
#include "platform/core/engine_system.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/pointer_input.h"

namespace lumen {

class InputSystem : public EngineSystem {
 public:
  InputSystem() {
    Input::Reset();
    PointerInput::Reset();
  }
  void OnInput() override {
    Input::BeginFrame(Time::frameCount());
    PointerInput::BeginFrame(Time::frameCount());
  }
};

}  // namespace lumen
