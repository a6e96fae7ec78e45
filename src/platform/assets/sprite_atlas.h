#pragma once
// Sprites packed into square pages with stb_rect_pack. Pages are surfaces; the renderer asks
// for a page's texture and gets one made (or remade after new sprites were packed) on demand.
#include <SDL2/SDL.h>

#include <cstdint>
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
  /// Null when the atlas holds no sprite of that name.
  Sprite* Find(const std::string& spriteName) const;
  std::vector<std::string> Names() const;
  int pageCount() const { return static_cast<int>(pages_.size()); }
  /// The page's texture for `renderer`, uploaded again when the page changed.
  SDL_Texture* Texture(int page, SDL_Renderer* renderer);
  SDL_Surface* PageSurface(int page) const;
  /// A number no other page of any atlas has had: what a page's texture shows is known by it
  /// even where a freed page's texture handle is reused.
  uint64_t PageSerial(int page) const;
  /// Frees every page texture; call before the renderer they belong to is destroyed.
  void ReleaseTextures();

 private:
  struct Page;
  Page& NewPage(int minW, int minH);
  std::string name_;
  int pageSize_;
  std::vector<std::unique_ptr<Page>> pages_;
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
};

}  // namespace lumen
