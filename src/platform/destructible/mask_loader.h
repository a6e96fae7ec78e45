#pragma once
// Loads pictures used as destructible masks and stamp shapes: PNG through SDL2_image, SVG
// rasterised by librsvg into a cairo image surface. Main thread (or any one thread at a time).
#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/pixel_image.h"

namespace lumen::MaskLoader {

/// Widest and tallest SVG mask drawn, in pixels: its own size comes from the file.
inline constexpr int kMaxSide = 4096;

/// The picture at `file`; an SVG is drawn at `pixelsWide` × `pixelsHigh` (0: its own size).
/// Null (with `error` set to "FILE: why") when it cannot be read.
std::optional<PixelImage> Load(const std::filesystem::path& file, int pixelsWide, int pixelsHigh, std::string& error);

}  // namespace lumen::MaskLoader
