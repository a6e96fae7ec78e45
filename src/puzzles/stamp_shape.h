#pragma once
// Brush and hole outlines named in scene fields, loaded from the content folder.
#include <optional>
#include <string>

#include "platform/render/pixel_image.h"

namespace lumen {

class Component;

/// The picture at `file` (relative to the content folder) drawn at 64×64; null, with one
/// error naming `owner`'s object and `field`, when it cannot be read.
std::optional<PixelImage> LoadStampShape(const std::string& file, const Component& owner, const char* field);

}  // namespace lumen
