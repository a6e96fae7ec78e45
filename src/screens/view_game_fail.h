#pragma once
// The fail screen: kept in the main scene, hidden at start, opened by no code.
#include "screens/ui_view.h"
#include "platform/core/instance.h"

namespace lumen {

class ViewGameFail : public UIView {
 public:
  static inline Instance<ViewGameFail> instance;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace lumen
