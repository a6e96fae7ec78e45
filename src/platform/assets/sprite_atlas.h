#pragma once
// Sprites packed into square pages with stb_rect_pack. Pages are surfaces; the renderer asks
// for a page's texture and gets one made (or remade after new sprites were packed) on demand.
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/sprite.h"

struct stbrp_context;

namespace lumen {

class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name, int pageSize = 1024);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  const std::string& name() const { return name_; }
  /// Copies `image` into a page (a new page when the open ones are full) and names it. The
  /// caller keeps ownership of `image`. Replaces a sprite of the same name. Main thread only.
  Sprite* Add(const std::string& spriteName, SDL_Surface* image, Vector2 authoredSize, const float border[4] = nullptr);
  /// Packs nothing more into the pages there are (later pictures start new pages), and trims
  /// each to the height its pictures use: pictures drawn together then share few pages.
  void ClosePages();
  /// Takes `surface` (ARGB8888) as a new page whose pictures are already in place; Add never
  /// packs into it. Returns the page's index.
  int AdoptPage(SDL_Surface* surface);
  /// A page of `w`×`h` whose pixels `fill` writes into a cleared surface the first time the page
  /// is used (drawn, or its surface asked for), so pages never drawn cost no memory. Add never
  /// packs into it. Main thread only, like drawing.
  int AddLazyPage(int w, int h, std::function<void(SDL_Surface*)> fill);
  /// Names a picture already on a page (a cached atlas). Null when the page or the rect is not
  /// the atlas's.
  Sprite* AddPlaced(const std::string& spriteName, int page, SDL_Rect rect, Vector2 authoredSize, const float border[4]);
  /// Null when the atlas holds no sprite of that name.
  Sprite* Find(const std::string& spriteName) const;
  std::vector<std::string> Names() const;
  int pageCount() const { return static_cast<int>(pages_.size()); }
  /// The page's texture for `renderer`, uploaded again when the page changed.
  SDL_Texture* Texture(int page, SDL_Renderer* renderer);
  /// The page's pixels (read in first when the page is lazy).
  SDL_Surface* PageSurface(int page) const;
  /// A number no other page of any atlas has had: what a page's texture shows is known by it
  /// even where a freed page's texture handle is reused.
  uint64_t PageSerial(int page) const;
  /// How many pages hold their pixels in memory.
  int loadedPageCount() const;
  /// Frees every page texture; call before the renderer they belong to is destroyed.
  void ReleaseTextures();

 private:
  struct Page;
  Page& NewPage(int minW, int minH);
  /// Reads a lazy page in and learns which of its sprites are opaque.
  void Load(int page) const;
  Sprite* Name(const std::string& spriteName, int page, SDL_Rect rect, Vector2 authoredSize, const float border[4]);
  std::string name_;
  int pageSize_;
  std::vector<std::unique_ptr<Page>> pages_;
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
};

}  // namespace lumen
