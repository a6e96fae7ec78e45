/*
 * Finds festive pictures by name in the one atlas held here and turns a sprite into the text key
 * an image takes. Until an atlas is set, lookups give null, for which the key is empty.
 */
#include "festival/event_area_manager.h"

#include "platform/assets/sprite.h"
#include "platform/assets/sprite_atlas.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(EventAreaManager) { t.Base<Behaviour>(); }

void EventAreaManager::Awake() { instance = this; }

Sprite* EventAreaManager::Find(const std::string& name) const {
  return eventThumbAtlas ? eventThumbAtlas->Find(name) : nullptr;
}

Sprite* EventAreaManager::GetPopupThumb(const std::string& key) const { return Find(key + "_event_thumb_popup"); }

Sprite* EventAreaManager::GetPanelThumb(const std::string& key) const { return Find(key + "_event_thumb_panel"); }

std::string EventAreaManager::SpriteKey(const Sprite* sprite) {
  if (!sprite || !sprite->atlas) return {};
  return sprite->atlas->name() + "/" + sprite->name;
}

}  // namespace lumen
