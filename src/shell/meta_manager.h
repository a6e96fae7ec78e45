#pragma once
// Meta-scene diagnostics: logs every scene that finishes loading while it is enabled.
#include "platform/core/component.h"
#include "platform/core/signal.h"

namespace lumen {

class MetaManager : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ListenerId listener_ = 0;
};

}  // namespace lumen
