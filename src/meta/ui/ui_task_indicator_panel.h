#pragma once
// Marks the panel the task indicator belongs to.

#include "platform/core/component.h"

namespace lumen {

class UITaskIndicatorPanel : public Behaviour {};

}  // namespace lumen
