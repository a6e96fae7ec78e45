/*
 * Turns an SVG into an ARGB8888 SDL surface, together with its unscaled size and nine-slice
 * borders. On the desktop a file is read into text, and the text is parsed, measured, drawn by
 * Cairo at the requested scale and copied into the surface. In the browser build the pixels and
 * measurements come from two prepared files beside the SVG. A failure comes back as a message in
 * the result's error.
 */
#include "platform/assets/svg_rasterizer.h"

#ifdef __EMSCRIPTEN__
#include <SDL2/SDL_image.h>

#include <fstream>
#else
#include <cairo.h>
#include <librsvg/rsvg.h>
#endif

#include <algorithm>
#include <cmath>
#include <string_view>
#include <sstream>
#include <vector>

#include "platform/core/atomic_file.h"

namespace lumen {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The root element's data-slice="l t r b" (or one value for all four), read by hand: this runs
// on the asset worker, which must not depend on function-local statics.
void ReadSlice(const std::string& svg, float border[4]) {
  // border is written only once a full set of values has been read; an early return leaves what
  // the caller put there, zeros for a fresh RasterImage.
  const size_t start = svg.find("<svg");
  if (start == std::string::npos) return;
  const size_t rootEnd = std::min(svg.find('>', start), svg.size());
  const std::string_view root(svg.data() + start, rootEnd - start);
  constexpr std::string_view kName = "data-slice";
  for (size_t at = root.find(kName); at != std::string_view::npos; at = root.find(kName, at + 1)) {
    if (at == 0 || !IsSpace(root[at - 1])) continue;  // part of another attribute's name
    size_t i = at + kName.size();
    while (i < root.size() && IsSpace(root[i])) ++i;
    if (i >= root.size() || root[i] != '=') continue;
    ++i;
    while (i < root.size() && IsSpace(root[i])) ++i;
    if (i >= root.size() || root[i] != '"') continue;
    const size_t close = root.find('"', i + 1);
    if (close == std::string_view::npos) return;
    std::istringstream in(std::string(root.substr(i + 1, close - i - 1)));
    std::vector<float> v;
    // Extraction ends at the first thing that is not a number, so the values are parted by
    // whitespace; negative ones become 0.
    float x;
    while (in >> x) v.push_back(std::max(0.0f, x));
    // A lone 8 becomes 8 8 8 8; two, three or more than four values leave border untouched.
    if (v.size() == 1) v = {v[0], v[0], v[0], v[0]};
    if (v.size() == 4)
      for (int k = 0; k < 4; ++k) border[k] = v[static_cast<size_t>(k)];
    return;
  }
}
}  // namespace

#ifdef __EMSCRIPTEN__
// No librsvg in a page: the build rasterised every X.svg beforehand into X.svg.png, with its
// authored size and nine-slice borders in X.svg.size ("w h left bottom right top").
RasterImage SvgRasterizer::Rasterize(const std::filesystem::path& file, float) {
  RasterImage out;
  // += extends the whole name and keeps the extension: icon.svg leads to icon.svg.png and
  // icon.svg.size.
  std::filesystem::path png = file, size = file;
  png += ".png";
  size += ".size";
  std::ifstream in(size);
  if (!(in >> out.size.x >> out.size.y >> out.border[0] >> out.border[1] >> out.border[2] >> out.border[3])) {
    out.error = file.string() + ": was not rasterised by the build";
    return out;
  }
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) {
    out.error = png.string() + ": " + IMG_GetError();
    return out;
  }
  out.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!out.surface) out.error = png.string() + ": " + SDL_GetError();
  return out;
}

RasterImage SvgRasterizer::RasterizeText(const std::string&, float, const std::string& displayName) {
  RasterImage out;
  out.error = displayName + ": SVG text cannot be rasterised in the browser build";
  return out;
}
#else
RasterImage SvgRasterizer::Rasterize(const std::filesystem::path& file, float scale) {
  auto text = ReadFile(file);
  if (!text) {
    RasterImage failed;
    failed.error = file.string() + ": cannot be read";
    return failed;
  }
  return RasterizeText(*text, scale, file.string());
}

RasterImage SvgRasterizer::RasterizeText(const std::string& svg, float scale, const std::string& displayName) {
  RasterImage out;
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
  if (!h) {
    out.error = displayName + ": not a valid SVG: " + (err ? err->message : "unknown error");
    if (err) g_error_free(err);
    return out;
  }
  gdouble w = 0, hgt = 0;
  // A root without absolute width and height, such as one with only a viewBox, has no intrinsic
  // pixel size; the logical rectangle of the whole document (null element id) is used instead.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt) || w <= 0 || hgt <= 0) {
    RsvgRectangle ink{}, logical{};
    if (rsvg_handle_get_geometry_for_element(h, nullptr, &ink, &logical, nullptr)) {
      w = logical.width;
      hgt = logical.height;
    }
  }
  if (w <= 0 || hgt <= 0) {
    g_object_unref(h);
    out.error = displayName + ": the SVG has no size (give the root width and height or a viewBox)";
    return out;
  }
  out.size = {static_cast<float>(w), static_cast<float>(hgt)};
  ReadSlice(svg, out.border);
  // Rounds up so that no partial pixel is cut off: 10.5 units at scale 1.5 give 15.75, so 16
  // pixels. The minimum of 1 covers a scale of 0.
  int pw = std::max(1, static_cast<int>(std::ceil(w * scale)));
  int ph = std::max(1, static_cast<int>(std::ceil(hgt * scale)));
  cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* cr = cairo_create(cs);
  RsvgRectangle viewport{0, 0, static_cast<double>(pw), static_cast<double>(ph)};
  bool ok = rsvg_handle_render_document(h, cr, &viewport, &err);
  cairo_destroy(cr);
  g_object_unref(h);
  if (!ok) {
    out.error = displayName + ": cannot be drawn: " + (err ? err->message : "unknown error");
    if (err) g_error_free(err);
    cairo_surface_destroy(cs);
    return out;
  }
  // Pending drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(cs);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
  const unsigned char* src = cairo_image_surface_get_data(cs);
  int srcStride = cairo_image_surface_get_stride(cs);
  // Cairo keeps colours premultiplied; SDL blends straight alpha.
  for (int y = 0; y < ph; ++y) {
    // Rows may be padded differently, so each side steps by its own stride or pitch. Both formats
    // keep a pixel in a native 32-bit word with alpha on top.
    const uint32_t* in = reinterpret_cast<const uint32_t*>(src + y * srcStride);
    uint32_t* o = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < pw; ++x) {
      uint32_t p = in[x];
      uint32_t a = p >> 24;
      // Zero alpha is handled apart because the code below divides by it; an opaque pixel is the
      // same in both forms.
      if (a == 0) {
        o[x] = 0;
      } else if (a == 255) {
        o[x] = p;
      } else {
        // Alpha 128 with stored red 64 gives 64 * 255 / 128 = 127. The min keeps a channel larger
        // than its alpha from spilling into the neighbouring bits.
        uint32_t r = ((p >> 16) & 0xff) * 255 / a, g = ((p >> 8) & 0xff) * 255 / a, b = (p & 0xff) * 255 / a;
        o[x] = (a << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
      }
    }
  }
  cairo_surface_destroy(cs);
  out.surface = s;
  return out;
}
#endif

}  // namespace lumen
