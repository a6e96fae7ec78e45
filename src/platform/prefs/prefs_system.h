#pragma once
// Writes the preference store out at the end of any frame that changed it and when the app is
// paused, so that no change is lost when the process dies.
#include "platform/core/engine_system.h"
#include "platform/prefs/prefs.h"
#include "platform/save/save_journal.h"

namespace lumen {

class PrefsFlushSystem : public EngineSystem {
 public:
  void OnFrameEnd() override {
    Prefs::SaveIfDirty();
    save_journal::Flush();
  }
  void OnApplicationPause(bool paused) override {
    if (!paused) return;
    Prefs::SaveIfDirty();
    save_journal::Flush();
  }
};

}  // namespace lumen
