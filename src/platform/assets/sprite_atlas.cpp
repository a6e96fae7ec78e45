/*
 * Packs pictures into page surfaces and turns those pages into textures on demand. A page is
 * opened for packing by Add, adopted whole, or lazy with a callback that paints it later; the last
 * two start closed, so the packer skips them. A sprite is a page index and a rectangle, kept by
 * name. Texture and PageSurface both go through Load, so a lazy page fills at its first use, and
 * the dirty flag tells Texture when a page's pixels are newer than its upload. The define makes
 * stb_rect_pack emit its function bodies here, so no other source file in the program may set it
 * too.
 */
#define STB_RECT_PACK_IMPLEMENTATION
#include "platform/assets/sprite_atlas.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstring>

namespace lumen {

namespace {
// Added to the right and bottom of each packed picture: a 30×20 image reserves 32×22, while its
// sprite keeps the 30×20 rectangle. The gap stays transparent because NewPage clears the surface.
constexpr int kPadding = 2;  // keeps bilinear sampling from bleeding neighbours in
uint64_t gPageSerial = 0;

// Stops at the first pixel whose alpha is below 255. The rectangle must lie inside the page, as
// nothing here clips it, and an empty one counts as opaque. Rows are found through the pitch,
// which is in bytes and may exceed the width times four.
bool AllOpaque(const SDL_Surface* page, const SDL_Rect& r) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(page->pixels) + y * page->pitch);
    for (int x = r.x; x < r.x + r.w; ++x)
      if ((row[x] >> 24) != 0xff) return false;  // ARGB8888
  }
  return true;
}
}  // namespace

// The packing context points into `nodes` and into itself, so an open page must not move and its
// nodes must not be resized. Holding pages by unique_ptr keeps them in place while the list grows.
struct SpriteAtlas::Page {
  SDL_Surface* surface = nullptr;
  stbrp_context ctx{};
  std::vector<stbrp_node> nodes;
  SDL_Texture* texture = nullptr;
  SDL_Renderer* textureRenderer = nullptr;
  bool dirty = true;
  uint64_t serial = ++gPageSerial;
  bool closed = false;  // adopted whole or closed: nothing more is packed into it
  // Includes the padding below the lowest picture.
  int usedHeight = 0;   // rows the packed pictures reach
  // Set for lazy pages only; they stand in for the surface's size until there is one.
  int w = 0, h = 0;
  std::function<void(SDL_Surface*)> fill;  // a lazy page's pixels, until first used
  ~Page() {
    if (texture) SDL_DestroyTexture(texture);
    if (surface) SDL_FreeSurface(surface);
  }
};

SpriteAtlas::SpriteAtlas(std::string name, int pageSize) : name_(std::move(name)), pageSize_(pageSize) {}
SpriteAtlas::~SpriteAtlas() = default;

SpriteAtlas::Page& SpriteAtlas::NewPage(int minW, int minH) {
  auto p = std::make_unique<Page>();
  // A picture larger than a page gets a page of its own size: a doubled square would be mostly
  // empty (a 900×1600 picture would take a 2048×2048 page).
  const bool oversize = minW > pageSize_ || minH > pageSize_;
  const int w = oversize ? minW : pageSize_, h = oversize ? minH : pageSize_;
  p->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(p->surface, nullptr, 0);
  SDL_SetSurfaceBlendMode(p->surface, SDL_BLENDMODE_NONE);
  // One node per pixel column is what stb_rect_pack needs to pack at full precision without
  // running out of nodes.
  p->nodes.resize(static_cast<size_t>(w));
  stbrp_init_target(&p->ctx, w, h, p->nodes.data(), static_cast<int>(p->nodes.size()));
  pages_.push_back(std::move(p));
  return *pages_.back();
}

// Tries the open pages in order and takes the first with room, else starts a new one. Reusing a
// name destroys the earlier Sprite, so pointers to it dangle, while its old pixels stay on their
// page.
Sprite* SpriteAtlas::Add(const std::string& spriteName, SDL_Surface* image, Vector2 authoredSize, const float border[4]) {
  if (!image) return nullptr;
  stbrp_rect r{};
  r.w = image->w + kPadding;
  r.h = image->h + kPadding;
  int pageIndex = -1;
  for (size_t i = 0; i < pages_.size() && pageIndex < 0; ++i)
    if (!pages_[i]->closed && stbrp_pack_rects(&pages_[i]->ctx, &r, 1) && r.was_packed) pageIndex = static_cast<int>(i);
  if (pageIndex < 0) {
    Page& p = NewPage(r.w, r.h);
    stbrp_pack_rects(&p.ctx, &r, 1);
    if (!r.was_packed) return nullptr;
    pageIndex = static_cast<int>(pages_.size()) - 1;
  }
  Page& page = *pages_[pageIndex];
  page.usedHeight = std::max(page.usedHeight, r.y + r.h);
  SDL_Rect dst{r.x, r.y, image->w, image->h};
  SDL_BlendMode old;
  SDL_GetSurfaceBlendMode(image, &old);
  // With blending off the blit copies colour and alpha as they are instead of mixing them into the
  // cleared page. The image belongs to the caller, so its own mode is put back afterwards.
  SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(image, nullptr, page.surface, &dst);
  SDL_SetSurfaceBlendMode(image, old);
  page.dirty = true;
  Sprite* sprite = Name(spriteName, pageIndex, dst, authoredSize, border);
  sprite->opaque = AllOpaque(page.surface, dst);
  return sprite;
}

// Shared by Add and AddPlaced; the caller has already settled the page and rectangle. A null
// `border` leaves all four borders at zero.
Sprite* SpriteAtlas::Name(const std::string& spriteName, int page, SDL_Rect rect, Vector2 authoredSize,
                          const float border[4]) {
  auto s = std::make_unique<Sprite>();
  s->name = spriteName;
  s->atlas = this;
  s->page = page;
  s->rect = rect;
  s->size = authoredSize;
  s->pixelsPerUnit = 100;
  if (border)
    for (int i = 0; i < 4; ++i) s->border[i] = border[i];
  Sprite* raw = s.get();
  sprites_[spriteName] = std::move(s);
  return raw;
}

void SpriteAtlas::ClosePages() {
  for (auto& p : pages_) {
    if (p->closed) continue;
    p->closed = true;
    // The packer's nodes have no use once the page is closed.
    p->nodes.clear();
    p->nodes.shrink_to_fit();
    SDL_Surface* s = p->surface;
    // Trimming cuts rows off the bottom only, so every sprite rectangle stays right. A 1024×1024
    // page used down to row 300 shrinks from 4,194,304 to 1,228,800 bytes of pixels. If the
    // smaller surface cannot be made, the page stays closed at full size.
    if (!s || p->usedHeight <= 0 || p->usedHeight >= s->h) continue;
    SDL_Surface* trimmed = SDL_CreateRGBSurfaceWithFormat(0, s->w, p->usedHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!trimmed) continue;
    for (int y = 0; y < p->usedHeight; ++y)
      std::memcpy(static_cast<char*>(trimmed->pixels) + static_cast<std::ptrdiff_t>(y) * trimmed->pitch,
                  static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                  static_cast<size_t>(s->w) * 4);
    SDL_SetSurfaceBlendMode(trimmed, SDL_BLENDMODE_NONE);
    SDL_FreeSurface(s);
    p->surface = trimmed;
    p->dirty = true;
    // The old texture has the untrimmed height, so Texture must not update it in place; dropping
    // it makes the next call create one of the new size.
    if (p->texture) SDL_DestroyTexture(p->texture);
    p->texture = nullptr;
  }
}

int SpriteAtlas::AddLazyPage(int w, int h, std::function<void(SDL_Surface*)> fill) {
  auto p = std::make_unique<Page>();
  p->closed = true;
  p->w = w;
  p->h = h;
  p->fill = std::move(fill);
  pages_.push_back(std::move(p));
  return pageCount() - 1;
}

// Can be const because the page is reached through a pointer. If the surface cannot be made,
// `fill` is kept and the next use tries again.
void SpriteAtlas::Load(int page) const {
  Page& p = *pages_[static_cast<size_t>(page)];
  if (p.surface || !p.fill) return;
  p.surface = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!p.surface) return;
  SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
  // Moved out before the call, so it runs once and whatever it captured is released when this
  // function ends.
  auto fill = std::move(p.fill);
  p.fill = nullptr;
  fill(p.surface);
  p.dirty = true;
  for (const auto& [_, sprite] : sprites_)
    if (sprite->page == page) sprite->opaque = AllOpaque(p.surface, sprite->rect);
}

int SpriteAtlas::loadedPageCount() const {
  return static_cast<int>(std::count_if(pages_.begin(), pages_.end(), [](const auto& p) { return p->surface != nullptr; }));
}

// The page owns the surface from here on and frees it when destroyed.
int SpriteAtlas::AdoptPage(SDL_Surface* surface) {
  auto p = std::make_unique<Page>();
  p->surface = surface;
  p->closed = true;
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
  pages_.push_back(std::move(p));
  return pageCount() - 1;
}

Sprite* SpriteAtlas::AddPlaced(const std::string& spriteName, int page, SDL_Rect rect, Vector2 authoredSize,
                               const float border[4]) {
  if (page < 0 || page >= pageCount()) return nullptr;
  const Page& p = *pages_[static_cast<size_t>(page)];
  const int pw = p.surface ? p.surface->w : p.w, ph = p.surface ? p.surface->h : p.h;
  // Subtracting the size instead of adding it to the position keeps huge values from overflowing.
  // On a page 1024 wide, a picture 100 wide fits at x = 924 but is refused at 925.
  if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 || rect.x > pw - rect.w || rect.y > ph - rect.h)
    return nullptr;
  Sprite* sprite = Name(spriteName, page, rect, authoredSize, border);
  // A lazy page's sprites learn it when the page is read in (Load).
  if (p.surface) sprite->opaque = AllOpaque(p.surface, rect);
  return sprite;
}

Sprite* SpriteAtlas::Find(const std::string& spriteName) const {
  auto it = sprites_.find(spriteName);
  return it == sprites_.end() ? nullptr : it->second.get();
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> out;
  for (const auto& [n, _] : sprites_) out.push_back(n);
  return out;
}

SDL_Texture* SpriteAtlas::Texture(int page, SDL_Renderer* renderer) {
  if (page < 0 || page >= pageCount() || !renderer) return nullptr;
  Page& p = *pages_[page];
  Load(page);
  if (!p.surface) return nullptr;
  // New pixels for the same renderer go into the existing texture, which keeps its handle. A
  // texture of another renderer cannot be used, so it is destroyed and made again below.
  if (p.texture && (p.dirty || p.textureRenderer != renderer)) {
    if (p.textureRenderer == renderer && p.dirty) {
      SDL_UpdateTexture(p.texture, nullptr, p.surface->pixels, p.surface->pitch);
      p.dirty = false;
      return p.texture;
    }
    SDL_DestroyTexture(p.texture);
    p.texture = nullptr;
  }
  if (!p.texture) {
    p.texture = SDL_CreateTextureFromSurface(renderer, p.surface);
    // SDL gives the new texture the surface's blend mode, which is none here, so transparent
    // pixels would be drawn solid without this.
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    p.textureRenderer = renderer;
    p.dirty = false;
  }
  return p.texture;
}

// The index must be valid, as it is not checked here. Null when a lazy page's surface could not be
// made.
SDL_Surface* SpriteAtlas::PageSurface(int page) const {
  Load(page);
  return pages_[static_cast<size_t>(page)]->surface;
}
uint64_t SpriteAtlas::PageSerial(int page) const { return pages_[static_cast<size_t>(page)]->serial; }

// The surfaces stay, so the next Texture call can upload the pages again, for another renderer
// too.
void SpriteAtlas::ReleaseTextures() {
  for (auto& p : pages_) {
    if (p->texture) SDL_DestroyTexture(p->texture);
    p->texture = nullptr;
    p->textureRenderer = nullptr;
  }
}

}  // namespace lumen
