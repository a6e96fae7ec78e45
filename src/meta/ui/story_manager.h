#pragma once
// Holds the story's place in the scene; it has no behaviour of its own.
#include "platform/core/component.h"

namespace lumen {

class StoryManager : public Behaviour {};

}  // namespace lumen
