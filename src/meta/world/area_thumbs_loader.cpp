/*
 * Asks the asset stream for an area's atlas and, once it arrives, registers it with the injected
 * area manager under the area that was asked for.
 */
#include "meta/world/area_thumbs_loader.h"

#include <fmt/format.h>

#include "meta/world/area_manager.h"
#include "platform/assets/asset_stream.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace lumen {

LUMEN_COMPONENT(AreaThumbsLoader) {
  t.Base<Behaviour>();
  t.Inject(&AreaThumbsLoader::Construct);
}

void AreaThumbsLoader::Construct(AreaManager* manager) { areaManager = manager; }

void AreaThumbsLoader::LoadThumbs(AreaType areaType) {
  Ref<AreaThumbsLoader> self(this);
  AssetStream::LoadAtlas(fmt::format("{}_thumbs", AreaTypeName(areaType)), [self, areaType](SpriteAtlas* atlas) {
    // The callback can run after LoadThumbs has returned, so the component is tested before its
    // manager is reached.
    if (!self) return;
    if (!atlas) {
      Log::Error("thumb atlas not loaded");
      return;
    }
    if (AreaManager* m = self->areaManager.get()) m->AddThumbs(areaType, atlas);
  });
}

}  // namespace lumen
