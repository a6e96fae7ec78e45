/*
 * Turns SVG text into an SDL surface: librsvg draws into a Cairo image, whose pixels are then
 * converted row by row. The file entry point only reads the text and passes it on, so both entry
 * points share one drawing path. A failed parse, size lookup or draw releases what it holds and
 * returns with an error text.
 */
#include "platform/assets/svg_rasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <vector>

#include "platform/core/atomic_file.h"

namespace lumen {

namespace {
// Only the text before the end of the root tag is searched, so a data-slice on a child element is
// ignored. A count other than one or four leaves the border as it was.
void ReadSlice(const std::string& svg, float border[4]) {
  static const std::regex re(R"re(data-slice\s*=\s*"([^"]*)")re");
  std::smatch m;
  size_t rootEnd = svg.find('>', svg.find("<svg"));
  std::string root = svg.substr(0, rootEnd == std::string::npos ? svg.size() : rootEnd);
  if (!std::regex_search(root, m, re)) return;
  std::istringstream in(m[1].str());
  std::vector<float> v;
  float x;
  while (in >> x) v.push_back(std::max(0.0f, x));
  // "8" becomes 8 on all four sides.
  if (v.size() == 1) v = {v[0], v[0], v[0], v[0]};
  if (v.size() == 4)
    for (int i = 0; i < 4; ++i) border[i] = v[static_cast<size_t>(i)];
}
}  // namespace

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
  // A root without a usable pixel size falls back to the logical extent of the whole drawing; the
  // null element id means the entire document.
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
  // Set before drawing, so a failed draw still returns a size and borders.
  out.size = {static_cast<float>(w), static_cast<float>(hgt)};
  ReadSlice(svg, out.border);
  // Rounded up so that no fraction is cut off: 10.5 units at scale 1 give 11 pixels. Tiny art
  // still gets one pixel.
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
  // Cairo may hold back drawing until the flush, so it must come before the pixels are read.
  cairo_surface_flush(cs);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
  const unsigned char* src = cairo_image_surface_get_data(cs);
  int srcStride = cairo_image_surface_get_stride(cs);
  // Cairo keeps colours premultiplied; SDL blends straight alpha.
  for (int y = 0; y < ph; ++y) {
    // Either image may pad its rows, so each is stepped by its own stride.
    const uint32_t* in = reinterpret_cast<const uint32_t*>(src + y * srcStride);
    uint32_t* o = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < pw; ++x) {
      uint32_t p = in[x];
      uint32_t a = p >> 24;
      if (a == 0) {
        o[x] = 0;
      } else if (a == 255) {
        o[x] = p;
      } else {
        // Divides the alpha back out: alpha 128 with stored red 64 gives 64 * 255 / 128 = 127. The
        // cap at 255 keeps a channel from spilling into its neighbour's bits.
        uint32_t r = ((p >> 16) & 0xff) * 255 / a, g = ((p >> 8) & 0xff) * 255 / a, b = (p & 0xff) * 255 / a;
        o[x] = (a << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
      }
    }
  }
  cairo_surface_destroy(cs);
  out.surface = s;
  return out;
}

}  // namespace lumen
