/*
 * Requests the atlas named after an area and, when it arrives, stores it in the EventAreaManager
 * given to Construct. Lookups there find nothing until the callback has run.
 */
#include "festival/event_area_thumbs_loader.h"

#include <fmt/format.h>

#include "festival/event_area_manager.h"
#include "platform/assets/asset_stream.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(EventAreaThumbsLoader) {
  t.Base<Behaviour>();
  t.Inject(&EventAreaThumbsLoader::Construct);
}

void EventAreaThumbsLoader::Construct(EventAreaManager* manager) { eventAreaManager = manager; }

void EventAreaThumbsLoader::LoadThumbs(AreaType areaType) {
  // The callback may run after this component is gone, so it captures a Ref and tests it instead
  // of using a bare this.
  Ref<EventAreaThumbsLoader> self(this);
  AssetStream::LoadAtlas(fmt::format("{}_event_thumbs", AreaTypeName(areaType)), [self](SpriteAtlas* atlas) {
    if (!self) return;
    if (!atlas) {
      Log::Error("event thumb atlas not loaded");
      return;
    }
    if (EventAreaManager* m = self->eventAreaManager.get()) m->eventThumbAtlas = atlas;
  });
}

}  // namespace lumen
