/*
 * Copies the scene's flag to the global pointer input once, at Start; changing the field later
 * does nothing by itself.
 */
#include "puzzles/multi_touch_setting.h"

#include <numbers>

#include "platform/core/reflection.h"
#include "platform/input/pointer_input.h"

namespace lumen {

void MultiTouchSetting::Start() { PointerInput::SetMultiTouchEnabled(isMultitouchEnabled); }

LUMEN_COMPONENT(MultiTouchSetting) {
  t.Base<Behaviour>();
  t.Field("isMultitouchEnabled", &MultiTouchSetting::isMultitouchEnabled);
}

}  // namespace lumen
