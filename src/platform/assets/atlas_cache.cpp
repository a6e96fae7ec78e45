/*
 * Stores a packed sprite atlas in one file and loads it back without rasterising its pictures. The
 * file holds a header, a page table, the sprite records, a checksum of all that, and then the raw
 * pixels of each page. KeyOf() condenses the art and scale into a key, FileFor() puts it in the
 * file name, and Write() and Read() both carry it in the header. Read() checks the metadata at
 * once but leaves pixels to page callbacks, which share one open descriptor and fall back to the
 * SVG files. Write() and Read() must agree on field order, since the checksum runs over those
 * bytes.
 */
#include "platform/assets/atlas_cache.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "platform/assets/sprite_atlas.h"
#include "platform/assets/svg_rasterizer.h"
#include "platform/core/log.h"

namespace lumen {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'L', 'U', 'M', 'A', 'T', 'L', 'A', 'S'};
// Raise it when the layout changes: Read() refuses other versions, and KeyOf() mixes it in, so the
// file names change as well.
constexpr std::uint32_t kVersion = 2;
// Numbers are stored in the machine's own byte order; a file from a machine of the opposite order
// would show 0x04030201 here and be refused.
constexpr std::uint32_t kByteOrder = 0x01020304;
// Far above what the game's art needs, low enough that a hostile header cannot ask for much.
constexpr std::uint32_t kMaxPages = 64;
// Caps a page at 8192 x 8192 x 4 = 268435456 bytes.
constexpr std::uint32_t kMaxPageSide = 8192;
// Checked before the name's buffer is sized from a length in the file.
constexpr std::uint32_t kMaxNameBytes = 512;

// All three are odd, so multiplying by one modulo 2^64 maps different inputs to different results.
constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87ull, kP2 = 0xC2B2AE3D27D4EB4Full, kP3 = 0x165667B19E3779F9ull;

// Multiplication carries changes only towards higher bits; the shift folds them back into the low
// half.
std::uint64_t Mix(std::uint64_t lane, std::uint64_t word) {
  lane = (lane ^ word) * kP2;
  return lane ^ (lane >> 31);
}

// Copied with memcpy because `p` may not be aligned for a 64-bit read.
std::uint64_t Word(const char* p) {
  std::uint64_t w = 0;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The file's fixed start.
struct Header {
  char magic[8];
  std::uint32_t version, byteOrder;
  std::uint64_t key;
  std::uint32_t pageCount, spriteCount;
};

// Written to the file as raw bytes, so changing a field's type or order changes the format and
// calls for a new kVersion.
struct SpriteRecord {
  std::int32_t page, x, y, w, h;
  float size[2];
  float border[4];
};

// Appends raw bytes of a value to the metadata block.
template <class T>
void Put(std::string& out, const T& v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads a value from the metadata block, false past its end.
template <class T>
bool Take(std::string_view& in, T& v) {
  if (in.size() < sizeof v) return false;
  std::memcpy(&v, in.data(), sizeof v);
  in.remove_prefix(sizeof v);
  return true;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A page's entry in the page table.
struct PageRecord {
  std::uint32_t w, h;
  std::uint64_t sum;  // of its pixels, row after row
};

std::uint64_t PageSum(const SDL_Surface* s) {
  std::uint64_t sum = 0;
  // Four bytes per pixel, without the padding that pitch may add, so the sum does not depend on
  // how a surface lays out its rows.
  const std::size_t row = static_cast<std::size_t>(s->w) * 4;
  for (int y = 0; y < s->h; ++y)
    sum = AtlasCache::Hash(std::string_view(static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch, row), sum);
  return sum;
}

// An open cache file the atlas's lazy pages read from; kept open so a newer file renamed over
// it later never mixes into this run.
struct OpenFile {
  // -1 means not open. The page callbacks share this object, and the descriptor closes when the
  // last of them is gone.
  int fd = -1;
  fs::path path;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

// Loops because pread may return fewer bytes than asked. It takes its own offset, so callers
// sharing the descriptor do not disturb each other; end of file counts as failure.
bool ReadAt(int fd, char* out, std::size_t n, std::uintmax_t at) {
  while (n > 0) {
    const ssize_t got = ::pread(fd, out, n, static_cast<off_t>(at));
    if (got <= 0) return false;
    out += got;
    n -= static_cast<std::size_t>(got);
    at += static_cast<std::uintmax_t>(got);
  }
  return true;
}

// Stricter than its name: negative values and those from 1e6 up fail too.
bool Finite(float v) { return std::isfinite(v) && v >= 0 && v < 1e6f; }

}  // namespace

std::uint64_t AtlasCache::Hash(std::string_view bytes, std::uint64_t seed) {
  // Four independent lanes keep the multiplier busy; a checksum of page-sized data stays cheap.
  std::uint64_t a = seed ^ kP1, b = seed + kP2, c = ~seed, d = seed * kP3 + 1;
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  // 45 bytes, for example, take one round of 32 here, one word of 8 in the next loop, and leave 5
  // for the tail.
  for (; n >= 32; p += 32, n -= 32) {
    a = Mix(a, Word(p));
    b = Mix(b, Word(p + 8));
    c = Mix(c, Word(p + 16));
    d = Mix(d, Word(p + 24));
  }
  for (; n >= 8; p += 8, n -= 8) a = Mix(a, Word(p));
  std::uint64_t tail = 0;
  std::memcpy(&tail, p, n);
  // At most 7 bytes are left, so on a little-endian machine the top byte is free for their count;
  // this tells a tail from the same tail followed by zero bytes.
  a = Mix(a, tail ^ (static_cast<std::uint64_t>(n) << 56));
  // The lanes are folded in one after another, so swapping data between lanes changes the result,
  // and the total length goes in as well.
  std::uint64_t h = Mix(Mix(Mix(Mix(kP3 ^ bytes.size(), a), b), c), d);
  h ^= h >> 29;
  h *= kP1;
  return h ^ (h >> 32);
}

// Each hash seeds the next, so names, texts and their order all count: the same pictures in
// another order give another key, and callers need a stable order.
std::uint64_t AtlasCache::KeyOf(const std::vector<std::pair<std::string, std::string>>& pictures, float scale) {
  std::uint64_t h = Hash("atlas", kVersion);
  std::uint32_t s = 0;
  std::memcpy(&s, &scale, sizeof s);
  h = Hash(std::string_view(reinterpret_cast<const char*>(&s), sizeof s), h);
  for (const auto& [name, text] : pictures) {
    h = Hash(name, h);
    h = Hash(text, h);
  }
  return h;
}

fs::path AtlasCache::FileFor(const fs::path& folder, const std::string& atlasName, std::uint64_t key) {
  // Sixteen digits and the terminating zero. Key 0x2a of atlas "art" gives
  // art-000000000000002a.atlas; the fixed width is what the clean-up in Write() relies on.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
  return folder / (atlasName + "-" + hex + ".atlas");
}

// Builds all metadata in memory, writes it and the pixels to a temporary file, renames that into
// place and then clears out old files. False, with `error` set, means the new file was not put in
// place.
bool AtlasCache::Write(const fs::path& file, const SpriteAtlas& atlas, std::uint64_t key, std::string& error) {
  std::string meta;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kVersion;
  h.byteOrder = kByteOrder;
  h.key = key;
  h.pageCount = static_cast<std::uint32_t>(atlas.pageCount());
  const std::vector<std::string> names = atlas.Names();
  h.spriteCount = static_cast<std::uint32_t>(names.size());
  Put(meta, h);
  for (int i = 0; i < atlas.pageCount(); ++i) {
    const SDL_Surface* s = atlas.PageSurface(i);
    Put(meta, PageRecord{static_cast<std::uint32_t>(s->w), static_cast<std::uint32_t>(s->h), PageSum(s)});
  }
  for (const std::string& name : names) {
    const Sprite* sp = atlas.Find(name);
    Put(meta, static_cast<std::uint32_t>(name.size()));
    meta += name;
    SpriteRecord r{sp->page, sp->rect.x, sp->rect.y, sp->rect.w, sp->rect.h, {sp->size.x, sp->size.y}, {}};
    std::memcpy(r.border, sp->border, sizeof r.border);
    Put(meta, r);
  }
  // Covers everything before it. Pixels are covered by the sums in the page table, so Read() can
  // check the metadata without touching them.
  Put(meta, Hash(meta));

  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // Not the save layer's atomic writer: a cache needs no fsync (a torn file fails its checks)
  // and must not join a save transaction.
  const fs::path tmp = file.string() + ".tmp-" + std::to_string(::getpid());
  {
    // Closed at the end of this block, before the rename. The process id in the name keeps two
    // running instances from writing to the same temporary file.
    File f(std::fopen(tmp.c_str(), "wb"));
    if (!f) {
      error = tmp.string() + ": cannot be created: " + std::strerror(errno);
      return false;
    }
    bool ok = std::fwrite(meta.data(), 1, meta.size(), f.get()) == meta.size();
    for (int i = 0; ok && i < atlas.pageCount(); ++i) {
      const SDL_Surface* s = atlas.PageSurface(i);
      const std::size_t row = static_cast<std::size_t>(s->w) * 4;
      for (int y = 0; ok && y < s->h; ++y)
        ok = std::fwrite(static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch, 1, row,
                         f.get()) == row;
    }
    // Buffered bytes may fail only when flushed, so success is not known until here.
    ok = std::fflush(f.get()) == 0 && ok;
    if (!ok) {
      error = tmp.string() + ": cannot be written: " + std::strerror(errno);
      f.reset();
      fs::remove(tmp, ec);
      return false;
    }
  }
  // Replaces an existing file in one step, so a reader opens either the old file or the complete
  // new one.
  fs::rename(tmp, file, ec);
  if (ec) {
    // The message is built first because the remove below overwrites `ec`.
    error = file.string() + ": cannot be replaced: " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  // Files of this atlas under older keys only take room.
  const std::string own = file.filename().string();
  // Where the key's digits begin: art-000000000000002a.atlas has 26 characters, less 22 gives 4,
  // just after "art-".
  const std::size_t keyAt = own.size() - std::string_view("0123456789abcdef.atlas").size();
  for (const auto& e : fs::directory_iterator(file.parent_path(), ec)) {
    const std::string n = e.path().filename().string();
    // Equal length, equal prefix and nothing but hex digits up to ".atlas"; an atlas called
    // "art-big" has longer file names and is left alone.
    const bool sameAtlas = n.size() == own.size() && n.compare(0, keyAt, own, 0, keyAt) == 0 &&
                           n.find_first_not_of("0123456789abcdef", keyAt) == own.size() - 6 && n.ends_with(".atlas");
    if (n != own && sameAtlas && e.is_regular_file(ec)) fs::remove(e.path(), ec);
    // A start killed while writing leaves its temporary file behind.
    const std::string tmpMark = ".atlas.tmp-";
    if (const std::size_t at = n.find(tmpMark); at != std::string::npos && n.compare(0, keyAt, own, 0, keyAt) == 0) {
      const std::string pid = n.substr(at + tmpMark.size());
      // Fewer than 10 digits fit the conversion to a process id. Signal 0 sends nothing and only
      // asks whether the process exists; ESRCH says it does not, so the file of a live writer
      // stays.
      if (!pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos && pid.size() < 10 &&
          ::kill(static_cast<pid_t>(std::stol(pid)), 0) != 0 && errno == ESRCH)
        fs::remove(e.path(), ec);
    }
  }
  return true;
}

// Returns null with `error` set at the first check that fails. Each count and size is checked
// before it is used to allocate or index.
std::unique_ptr<SpriteAtlas> AtlasCache::Read(const fs::path& file, const std::string& atlasName, std::uint64_t key,
                                              const std::vector<std::pair<std::string, fs::path>>& pictures,
                                              float scale, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = file.string() + ": " + why;
    return nullptr;
  };
  auto open = std::make_shared<OpenFile>();
  open->path = file;
  open->fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (open->fd < 0) return fail("no such file");
  struct stat st {};
  // Asks the open descriptor and not the path, so type and size belong to the very file that will
  // be read.
  if (::fstat(open->fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail("not a regular file");
  const auto fileSize = static_cast<std::uintmax_t>(st.st_size);
  std::uintmax_t at = 0;
  // Moves `at` only after a full read; once the metadata is through, it marks where the pixels
  // start.
  auto take = [&](void* out, std::size_t n) {
    if (!ReadAt(open->fd, static_cast<char*>(out), n, at)) return false;
    at += n;
    return true;
  };

  Header h{};
  if (!take(&h, sizeof h)) return fail("shorter than its header");
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return fail("not an atlas cache");
  if (h.version != kVersion || h.byteOrder != kByteOrder) return fail("another format version");
  if (h.key != key) return fail("made from other art");
  if (h.pageCount == 0 || h.pageCount > kMaxPages) return fail("a page count out of range");
  // Also bounds the reserve and the sprite loop below by the caller's own list.
  if (h.spriteCount != pictures.size()) return fail("another number of pictures");

  // Rebuilt piece by piece in the order Write() used, to be hashed and compared with the stored
  // checksum.
  std::string meta(reinterpret_cast<const char*>(&h), sizeof h);
  std::vector<PageRecord> pages(h.pageCount);
  std::uintmax_t pixelBytes = 0;
  for (PageRecord& p : pages) {
    if (!take(&p, sizeof p)) return fail("truncated page table");
    Put(meta, p);
    if (p.w == 0 || p.h == 0 || p.w > kMaxPageSide || p.h > kMaxPageSide) return fail("a page size out of range");
    // Widened before multiplying: 64 pages of the largest size come to 17179869184 bytes, too many
    // for 32 bits.
    pixelBytes += std::uintmax_t{p.w} * p.h * 4;
  }
  struct Placed {
    std::string name;
    SpriteRecord r;
  };
  std::vector<Placed> placed;
  placed.reserve(h.spriteCount);
  std::map<std::string, fs::path> wanted(pictures.begin(), pictures.end());
  std::set<std::string> seen;
  for (std::uint32_t i = 0; i < h.spriteCount; ++i) {
    std::uint32_t len = 0;
    if (!take(&len, sizeof len) || len == 0 || len > kMaxNameBytes) return fail("a bad sprite name");
    Placed p;
    p.name.resize(len);
    if (!take(p.name.data(), len) || !take(&p.r, sizeof p.r)) return fail("truncated sprite table");
    // Names must be wanted and not repeated; with the equal count checked earlier, this means no
    // picture is missing either.
    if (!wanted.count(p.name) || !seen.insert(p.name).second) return fail("a picture that was not asked for");
    const SpriteRecord& r = p.r;
    if (r.page < 0 || static_cast<std::uint32_t>(r.page) >= h.pageCount) return fail("a sprite on no page");
    const PageRecord& page = pages[static_cast<std::size_t>(r.page)];
    // Added in 64 bits so a huge x plus w cannot wrap. On a page 512 wide, x 500 with w 12 fits
    // and w 13 is refused.
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || std::int64_t{r.x} + r.w > page.w ||
        std::int64_t{r.y} + r.h > page.h)
      return fail("a sprite outside its page");
    if (!Finite(r.size[0]) || !Finite(r.size[1]) || !Finite(r.border[0]) || !Finite(r.border[1]) ||
        !Finite(r.border[2]) || !Finite(r.border[3]))
      return fail("a sprite of no sensible size");
    Put(meta, len);
    meta += p.name;
    Put(meta, p.r);
    placed.push_back(std::move(p));
  }
  std::uint64_t stored = 0;
  if (!take(&stored, sizeof stored) || stored != Hash(meta)) return fail("its checksum does not match");
  // An exact match catches cut-off files and trailing bytes without reading any pixels.
  if (fileSize != at + pixelBytes) return fail("not the size its header gives");

  // Pixels are read when a page is first used; a page that reads short or fails its sum then is
  // drawn again from its pictures, and the file is dropped so the next start makes a new one.
  auto atlas = std::make_unique<SpriteAtlas>(atlasName);
  // Pages lie back to back without row padding: after a 1024 x 1024 page the next one starts
  // 4194304 bytes further on.
  std::uintmax_t offset = at;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    std::vector<std::pair<SDL_Rect, fs::path>> onPage;
    for (const Placed& p : placed)
      if (static_cast<std::size_t>(p.r.page) == i)
        onPage.emplace_back(SDL_Rect{p.r.x, p.r.y, p.r.w, p.r.h}, wanted[p.name]);
    // Copied into the callback, since `pages` is gone by the time a page is first drawn.
    const PageRecord page = pages[i];
    atlas->AddLazyPage(static_cast<int>(page.w), static_cast<int>(page.h),
                       [open, offset, page, onPage = std::move(onPage), scale, atlasName](SDL_Surface* s) {
                         const std::size_t row = std::size_t{page.w} * 4;
                         bool ok = true;
                         for (int y = 0; ok && y < s->h; ++y)
                           ok = ReadAt(open->fd, static_cast<char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                                       row, offset + std::uintmax_t{row} * static_cast<std::uintmax_t>(y));
                         if (ok && PageSum(s) == page.sum) return;
                         Log::Info("atlas \"{}\": a page of {} is damaged; drawing its pictures again", atlasName,
                                   open->path.string());
                         std::error_code ec;
                         // Only the name goes; the open descriptor still serves the other pages.
                         fs::remove(open->path, ec);
                         // Clears rows that were read before the failure, and leaves a picture
                         // that cannot be redrawn blank.
                         SDL_FillRect(s, nullptr, 0);
                         for (const auto& [rect, svg] : onPage) {
                           RasterImage img = SvgRasterizer::Rasterize(svg, scale);
                           // A picture of another size would spill over its neighbours or leave a
                           // gap, so it is logged and not drawn.
                           if (img.surface && img.surface->w == rect.w && img.surface->h == rect.h) {
                             SDL_Rect dst = rect;
                             // Copies alpha as it is; blending would mix the picture with the
                             // cleared page.
                             SDL_SetSurfaceBlendMode(img.surface, SDL_BLENDMODE_NONE);
                             SDL_BlitSurface(img.surface, nullptr, s, &dst);
                           } else {
                             Log::Error("atlas \"{}\": {}", atlasName, img.surface ? svg.string() + ": changed size" : img.error);
                           }
                           if (img.surface) SDL_FreeSurface(img.surface);
                         }
                       });
    offset += std::uintmax_t{page.w} * page.h * 4;
  }
  for (const Placed& p : placed) {
    const SpriteRecord& r = p.r;
    // Runs after all pages are added, because each sprite refers to a page by number. A refusal
    // discards the whole atlas.
    if (!atlas->AddPlaced(p.name, r.page, SDL_Rect{r.x, r.y, r.w, r.h}, Vector2{r.size[0], r.size[1]}, r.border))
      return fail("a sprite outside its page");
  }
  return atlas;
}

}  // namespace lumen
