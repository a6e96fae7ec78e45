/*
 * Resolves a content path and loads the mask found there, passing one error string through both
 * steps so that the log gives the reason of whichever step failed.
 */
#include "puzzles/stamp_shape.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/destructible/mask_loader.h"
#include "platform/core/content_root.h"

namespace lumen {

std::optional<PixelImage> LoadStampShape(const std::string& file, const Component& owner, const char* field) {
  std::string error;
  std::optional<PixelImage> img;
  if (auto path = ContentRoot::Resolve(file, error)) img = MaskLoader::Load(*path, 64, 64, error);
  if (!img) Log::Error("{}: {}: {}", owner.gameObject()->Path(), field, error);
  return img;
}

}  // namespace lumen
