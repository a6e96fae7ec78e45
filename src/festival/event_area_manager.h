#pragma once
// Serves the festive thumbnails of the event area from its streamed atlas.
#include <string>

#include "platform/core/component.h"
#include "platform/core/instance.h"

namespace lumen {

class SpriteAtlas;
struct Sprite;

class EventAreaManager : public Behaviour {
 public:
  static inline Instance<EventAreaManager> instance;
  /// Null (no pictures) until the atlas arrives.
  SpriteAtlas* eventThumbAtlas = nullptr;

  void Awake() override;
  /// "{key}_event_thumb_popup": the row icon of a task.
  Sprite* GetPopupThumb(const std::string& key) const;
  /// "{key}_event_thumb_panel": the panel picture of a sub-task.
  Sprite* GetPanelThumb(const std::string& key) const;
  void AddThumbs(SpriteAtlas* atlas) { eventThumbAtlas = atlas; }

  /// The key an image shows `sprite` by ("atlas/name"); empty for none.
  static std::string SpriteKey(const Sprite* sprite);

 private:
  Sprite* Find(const std::string& name) const;
};

}  // namespace lumen
