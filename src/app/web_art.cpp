// lumenhaus-web-art: draws a content folder's SVG art with the game's own rasteriser, for the
// browser build, which has no SVG library. Beside each X.svg it writes X.svg.png and X.svg.size
// (authored size and nine-slice borders); each mask the content names is drawn at the size the
// game asks for (X.svg.mask-WxH.png). Each SVG is then emptied: the game still lists the art by
// its files, and the page need not download what it cannot read.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/assets/svg_rasterizer.h"
#include "platform/core/atomic_file.h"
#include "platform/destructible/mask_loader.h"
#include "platform/save/json_read.h"

namespace fs = std::filesystem;
using lumen::MaskLoader::Load;

namespace {

// Mask sizes as the components that load them compute them (DestructibleSprite, the stamps).
void FindMasks(const nlohmann::json& j, std::set<std::pair<std::string, std::pair<int, int>>>& out) {
  // Arrays and object values are searched to their full depth, so a component nested anywhere in a
  // JSON file is found. The set folds repeated uses of one mask at one size into a single entry.
  if (j.is_array()) {
    for (const auto& e : j) FindMasks(e, out);
    return;
  }
  if (!j.is_object()) return;
  if (auto m = j.find("maskFile"); m != j.end() && m->is_string()) {
    // Pixels are size times pixelsPerUnit, rounded: size [2.5, 4] at the default 20 gives 50 x 80.
    // A missing, zero or negative pixelsPerUnit keeps 20, and a missing size gives 0 x 0. The
    // result becomes part of the file name, so it has to agree with the size the game asks for.
    float ppu = 20, sx = 0, sy = 0;
    if (auto p = j.find("pixelsPerUnit"); p != j.end() && p->is_number() && p->get<float>() > 0) ppu = p->get<float>();
    if (auto s = j.find("size"); s != j.end() && s->is_array() && s->size() == 2 && (*s)[0].is_number() &&
                                  (*s)[1].is_number()) {
      sx = (*s)[0].get<float>();
      sy = (*s)[1].get<float>();
    }
    const int w = std::max(0, static_cast<int>(std::lround(sx * ppu))), h = std::max(0, static_cast<int>(std::lround(sy * ppu)));
    out.insert({m->get<std::string>(), {w, h}});
  }
  // These two types name their mask in Shape, and it is drawn at a fixed 64 x 64.
  if (auto t = j.find("type"); t != j.end() && t->is_string() && (*t == "Bomb" || *t == "DragToStamp"))
    if (auto s = j.find("Shape"); s != j.end() && s->is_string() && !s->get<std::string>().empty())
      out.insert({s->get<std::string>(), {64, 64}});
  for (const auto& [_, v] : j.items()) FindMasks(v, out);
}

bool SaveRgba(const lumen::PixelImage& img, const fs::path& file) {
  // RGBA32 means the byte order R, G, B, A on either endianness, so pixels are copied unchanged.
  // Rows go one at a time because pitch may exceed width * 4.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.width, img.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  for (int y = 0; y < img.height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, img.At(0, y), static_cast<size_t>(img.width) * 4);
  const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: lumenhaus-web-art CONTENT_FOLDER SCALE\n";
    return 2;
  }
  const fs::path content = argv[1];
  // Text that is no number reads as 0, and !(scale > 0) turns that away along with NaN.
  const float scale = std::strtof(argv[2], nullptr);
  if (!fs::is_directory(content) || !(scale > 0)) {
    std::cerr << "lumenhaus-web-art: wants a content folder and a scale above 0\n";
    return 2;
  }
  int failed = 0, drawn = 0;
  std::set<std::pair<std::string, std::pair<int, int>>> masks;
  // Paths are gathered before anything is written, so the new pictures do not appear in the folder
  // while it is being walked.
  std::vector<fs::path> svgs;
  for (const auto& e : fs::recursive_directory_iterator(content)) {
    if (!e.is_regular_file()) continue;
    if (e.path().extension() == ".svg") svgs.push_back(e.path());
    if (e.path().extension() == ".json")
      if (auto text = lumen::ReadFile(e.path())) {
        auto j = lumen::ParseJson(*text);
        if (!j.is_discarded()) FindMasks(j, masks);
      }
  }
  for (const auto& [name, size] : masks) {
    const fs::path file = content / name;
    // Names are relative to the content folder. One that is not an existing SVG is skipped without
    // counting as failed.
    if (file.extension() != ".svg" || !fs::is_regular_file(file)) continue;
    std::string error;
    auto img = Load(file, size.first, size.second, error);
    fs::path out = file;
    out += ".mask-" + std::to_string(size.first) + "x" + std::to_string(size.second) + ".png";
    if (!img || !SaveRgba(*img, out)) {
      std::cerr << "lumenhaus-web-art: mask " << name << ": " << (img ? IMG_GetError() : error) << "\n";
      ++failed;
    }
  }
  for (const fs::path& file : svgs) {
    lumen::RasterImage img = lumen::SvgRasterizer::Rasterize(file, scale);
    fs::path png = file, size = file;
    png += ".png";
    size += ".size";
    if (!img.surface || IMG_SavePNG(img.surface, png.c_str()) != 0) {
      std::cerr << "lumenhaus-web-art: " << (img.surface ? IMG_GetError() : img.error) << "\n";
      ++failed;
    } else {
      // Nine significant digits are enough to bring a float back unchanged.
      std::ofstream(size) << std::setprecision(9) << img.size.x << " " << img.size.y << " " << img.border[0] << " " << img.border[1] << " "
                          << img.border[2] << " " << img.border[3] << "\n";
      ++drawn;
    }
    if (img.surface) SDL_FreeSurface(img.surface);
  }
  // This comes last because both loops above read the SVGs. Files that failed to draw are emptied
  // as well, and a second run on the same folder finds no art left to draw.
  for (const fs::path& file : svgs) std::ofstream(file, std::ios::trunc);
  std::cout << "lumenhaus-web-art: " << drawn << " pictures, " << masks.size() << " masks, " << failed << " failed\n";
  return failed ? 1 : 0;
}
