#pragma once
// Writes the preference store out at the end of any frame that changed it and when the app is
// paused, so that no change is lost when the process dies.
#include "platform/core/engine_system.h"
#include "platform/prefs/prefs.h"

namespace lumen {

class PrefsFlushSystem : public EngineSystem {
 public:
  void OnFrameEnd() override { Prefs::SaveIfDirty(); }
  void OnApplicationPause(bool paused) override {
    if (paused) Prefs::SaveIfDirty();
  }
};

}  // namespace lumen
