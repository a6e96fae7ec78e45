/*
 * Turns a picture file into RGBA pixels whose colour is not multiplied by alpha, or returns null
 * with a reason in `error`. The extension decides the path: SVGs are rendered through librsvg and
 * cairo at the requested size, or in Emscripten builds read from a PNG drawn beforehand; other
 * files go to SDL_image and keep their own size. The libraries' objects are released by hand, so
 * an early return must first free what it holds.
 */
#include "platform/destructible/mask_loader.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#ifndef __EMSCRIPTEN__
#include <cairo.h>
#include <librsvg/rsvg.h>
#endif

#include <cmath>
#include <algorithm>
#include <cctype>
#include <cstring>

namespace lumen::MaskLoader {

namespace {
// Declared early because the Emscripten LoadSvg calls it before its definition.
std::optional<PixelImage> LoadPng(const std::filesystem::path& file, std::string& error);

#ifdef __EMSCRIPTEN__
// No librsvg in a page: the build drew each mask at the size the content asks for, beside it.
std::optional<PixelImage> LoadSvg(const std::filesystem::path& file, int w, int h, std::string& error) {
  std::filesystem::path drawn = file;
  // Appends to the full file name: rock.svg at 200 by 60 becomes rock.svg.mask-200x60.png, so the
  // sizes must match exactly.
  drawn += ".mask-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
  return LoadPng(drawn, error);
}
#else
std::optional<PixelImage> LoadSvg(const std::filesystem::path& file, int w, int h, std::string& error) {
  // GLib requires an error pointer to be null before the call that may fill it.
  GError* err = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &err);
  if (!handle) {
    error = file.string() + ": cannot read SVG (" + (err ? err->message : "unknown error") + ")";
    if (err) g_error_free(err);
    return std::nullopt;
  }
  double iw = 0, ih = 0;
  // Files with only a viewBox have no pixel size: then the caller's size is required.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &iw, &ih)) iw = ih = 0;
  // The file's own size matters only for a side the caller left at 0. It is tested before rounding
  // to int, and the negated form also refuses NaN.
  if ((w <= 0 && !(iw <= kMaxSide)) || (h <= 0 && !(ih <= kMaxSide)) || w > kMaxSide || h > kMaxSide) {
    g_object_unref(handle);
    error = file.string() + ": the mask would be more than " + std::to_string(kMaxSide) + " pixels wide or high";
    return std::nullopt;
  }
  // Each side falls back separately: a request of 200 by 0 for a 100 by 50 file gives 200 by 50.
  if (w <= 0) w = static_cast<int>(std::lround(iw));
  if (h <= 0) h = static_cast<int>(std::lround(ih));
  if (w <= 0 || h <= 0) {
    g_object_unref(handle);
    error = file.string() + ": SVG has no size; give the sprite a size";
    return std::nullopt;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
  const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
  cairo_destroy(cr);
  // Released before the result is tested, so both outcomes free the handle and context; the
  // surface is still needed for its pixels.
  g_object_unref(handle);
  if (!ok) {
    error = file.string() + ": cannot draw SVG (" + (err ? err->message : "unknown error") + ")";
    if (err) g_error_free(err);
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  // Cairo requires a flush before its pixels are read directly.
  cairo_surface_flush(surface);
  PixelImage img;
  img.Resize(w, h);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    // Steps by stride, as cairo may pad rows beyond four bytes per pixel.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      // Cairo stores premultiplied ARGB in native words.
      const uint32_t v = row[x];
      const uint8_t a = v >> 24;
      uint8_t* p = img.At(x, y);
      // Divides the alpha back out with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64) /
      // 128 = 128. Alpha 0 gives 0 instead of dividing by zero.
      auto un = [a](uint32_t c) { return a ? static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)) : 0; };
      p[0] = un((v >> 16) & 0xFF);
      p[1] = un((v >> 8) & 0xFF);
      p[2] = un(v & 0xFF);
      p[3] = a;
    }
  }
  cairo_surface_destroy(surface);
  return img;
}
#endif

std::optional<PixelImage> LoadPng(const std::filesystem::path& file, std::string& error) {
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) {
    error = file.string() + ": cannot read image (" + IMG_GetError() + ")";
    return std::nullopt;
  }
  // RGBA32 means the bytes lie in the order R, G, B, A on any platform. The result is a new
  // surface, so the loaded one can be freed straight away.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) {
    error = file.string() + ": cannot convert image (" + SDL_GetError() + ")";
    return std::nullopt;
  }
  PixelImage img;
  img.Resize(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copied row by row because the surface's pitch may be larger than the row's pixels.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(img.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return img;
}
}  // namespace

std::optional<PixelImage> Load(const std::filesystem::path& file, int w, int h, std::string& error) {
  if (!std::filesystem::exists(file)) {
    error = file.string() + ": no such file";
    return std::nullopt;
  }
  std::string ext = file.extension().string();
  // The unsigned cast is required: tolower is undefined for negative values, which a plain char
  // can hold.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".svg") return LoadSvg(file, w, h, error);
  return LoadPng(file, error);
}

}  // namespace lumen::MaskLoader
