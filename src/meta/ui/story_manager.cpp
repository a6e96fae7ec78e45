/*
 * Registers StoryManager as a component with nothing beyond its Behaviour base.
 */
#include "meta/ui/story_manager.h"

#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(StoryManager) { t.Base<Behaviour>(); }

}  // namespace lumen
