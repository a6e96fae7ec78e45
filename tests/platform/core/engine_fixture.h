#pragma once
// A fresh engine per test, with quiet logging and a log capture.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace lumen::testing {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { Log::SetConsole(false); }
  ~EngineTest() override { Log::SetConsole(true); }
  Log::Capture log;
  Engine engine;
};

}  // namespace lumen::testing
