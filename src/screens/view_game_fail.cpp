/*
 * Publishes this screen through instance and withdraws it on destruction, unless another object
 * has replaced it.
 */
#include "screens/view_game_fail.h"

#include "platform/core/reflection.h"

namespace lumen {

void ViewGameFail::Awake() {
  instance = this;
  UIView::Awake();
}

void ViewGameFail::OnDestroy() {
  if (instance == this) instance = nullptr;
}

LUMEN_COMPONENT(ViewGameFail) {
  t.Base<UIView>();
}

}  // namespace lumen
