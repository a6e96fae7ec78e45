/*
 * Keeps an editable RGBA mask and the Box2D chain loops around its solid part in step. Painting
 * calls turn world positions and sizes into mask pixels and pass a coverage function to one shared
 * pixel loop, which writes the mask, marks the chunks whose alpha changed and rebuilds them before
 * returning. The mask is made on first use, so calls that need it ensure it exists first. Mask
 * rows count down from the top while chunks and outlines count up from the bottom, so y is flipped
 * where the two meet. Calls that act on many sprites walk a shared list of the enabled ones.
 */
#include "platform/destructible/destructible_sprite.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/load_check.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/destructible/marching_squares.h"
#include "platform/destructible/mask_loader.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_limits.h"
#include "platform/core/content_root.h"

namespace lumen {

LUMEN_COMPONENT(DestructibleSprite) {
  t.Base<Collider2D>();
  t.Field("maskFile", &DestructibleSprite::maskFile);
  t.Field("pixelsPerUnit", &DestructibleSprite::pixelsPerUnit);
  t.Field("size", &DestructibleSprite::size);
  t.Field("fillColor", &DestructibleSprite::fillColor);
  t.Field("chunkSize", &DestructibleSprite::chunkSize);
  t.Field("alphaThreshold", &DestructibleSprite::alphaThreshold);
  t.Field("simplifyTolerance", &DestructibleSprite::simplifyTolerance);
}

namespace {
// The mask is allocated from size × pixelsPerUnit and its outline goes to Box2D as chain loops:
// both must stay within what memory and Box2D can take.
std::string CheckSprite(const Component& c) {
  const auto& sprite = static_cast<const DestructibleSprite&>(c);
  using namespace ShapeLimits;
  constexpr int kMaxSide = DestructibleSprite::kMaxMaskSide;
  const float ppu = sprite.pixelsPerUnit;
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
  if (!(ppu >= 1e-3f && ppu <= kMaxSide))
    return "DestructibleSprite.pixelsPerUnit: " + Show(ppu) + " is out of range (0.001 to " + std::to_string(kMaxSide) + ")";
  for (float side : {sprite.size.x, sprite.size.y}) {
    if (std::string e = NonNegative("DestructibleSprite.size", side); !e.empty()) return e;
    // The limit is on pixels, not units: at 20 pixels per unit a side of 200 gives 4000 and
    // passes, while 300 gives 6000 and is refused.
    if (side * ppu > kMaxSide)
      return "DestructibleSprite.size: " + Show(side) + " units at " + Show(ppu) + " pixels per unit makes a mask wider than " +
             std::to_string(kMaxSide) + " pixels";
  }
  // The outline reaches Box2D after scaling, so the scaled size must fit as well; a mirrored
  // object has a negative scale, hence the absolute values.
  const Vector3 scale = sprite.transform()->lossyScale();
  if (std::string e = Coordinate("DestructibleSprite.size", sprite.size.x * std::fabs(scale.x)); !e.empty()) return e;
  if (std::string e = Coordinate("DestructibleSprite.size", sprite.size.y * std::fabs(scale.y)); !e.empty()) return e;
  if (sprite.chunkSize < 1 || sprite.chunkSize > kMaxSide)
    return "DestructibleSprite.chunkSize: " + std::to_string(sprite.chunkSize) + " is out of range (1 to " +
           std::to_string(kMaxSide) + ")";
  if (sprite.alphaThreshold < 0 || sprite.alphaThreshold > 255)
    return "DestructibleSprite.alphaThreshold: " + std::to_string(sprite.alphaThreshold) + " is out of range (0 to 255)";
  return NonNegative("DestructibleSprite.simplifyTolerance", sprite.simplifyTolerance, kMaxSide);
}
// The comma expression runs the registration during static initialisation and leaves true as the
// value.
const bool kSpriteChecked = (RegisterLoadCheck("DestructibleSprite", CheckSprite), true);

// Holds plain pointers without owning them, so a sprite must take itself out in OnDisable.
std::vector<DestructibleSprite*>& Enabled() {
  static std::vector<DestructibleSprite*> list;
  return list;
}
uint64_t& NextOrder() {
  static uint64_t n = 0;
  return n;
}
// Clamps before the cast, since converting an out-of-range float is undefined, then rounds by
// adding a half: 127.5 becomes 128, and 255 stays 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }
bool OnLayers(const DestructibleSprite* s, int mask) {
  // The unsigned cast lets a mask of -1 mean all 32 layers, and `& 31` keeps the shift below the
  // width of the type.
  return (static_cast<uint32_t>(mask) >> (s->gameObject()->layer & 31)) & 1u;
}
}  // namespace

void DestructibleSprite::OnEnable() {
  // Zero means not numbered yet. The number is given at the first enable and kept after that, so
  // switching a sprite off and on does not move it in front of its equals.
  if (order_ == 0) order_ = ++NextOrder();
  Enabled().push_back(this);
  Collider2D::OnEnable();
}

void DestructibleSprite::OnDisable() {
  std::erase(Enabled(), this);
  Collider2D::OnDisable();
}

void DestructibleSprite::EnsureMask() {
  if (maskReady_) return;
  // Set before loading, so a file that fails is reported once and not read again on each call.
  maskReady_ = true;
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 20;
  const int w = static_cast<int>(std::lround(size.x * ppu)), h = static_cast<int>(std::lround(size.y * ppu));
  if (!maskFile.empty()) {
    std::string error;
    std::optional<PixelImage> img;
    // A zero size is passed on as 0, which lets an SVG use its own size.
    if (auto file = ContentRoot::Resolve(maskFile, error)) img = MaskLoader::Load(*file, std::max(0, w), std::max(0, h), error);
    if (img) {
      mask_ = std::move(*img);
    } else {
      Log::Error("{}: DestructibleSprite.maskFile: {}", gameObject()->Path(), error);
      // One pixel keeps the mask's width and height above zero for the code that indexes it.
      mask_.Resize(1, 1);
    }
  } else {
    mask_.Resize(std::max(1, w), std::max(1, h));
    const uint8_t c[4] = {ToByte(fillColor.r * 255), ToByte(fillColor.g * 255), ToByte(fillColor.b * 255),
                          ToByte(fillColor.a * 255)};
    for (size_t i = 0; i < mask_.rgba.size(); i += 4) std::copy(c, c + 4, &mask_.rgba[i]);
  }
  // Heal blends towards this copy, so painting must leave it untouched.
  original_ = mask_;
}

void DestructibleSprite::SetMask(PixelImage mask) {
  mask_ = std::move(mask);
  original_ = mask_;
  // Keeps EnsureMask from replacing the given picture with the one from `maskFile`.
  maskReady_ = true;
  Refresh();
}

void DestructibleSprite::ResetChunks() {
  // The same lower bound of 4 is applied wherever chunk positions are computed; if one place
  // differed, pixels would be assigned to the wrong chunk.
  const int cs = std::max(4, chunkSize);
  // Rounds up so a partial chunk covers the remainder: 200 pixels in chunks of 64 make 4 columns,
  // the last 8 pixels wide.
  chunksX_ = (mask_.width + cs - 1) / cs;
  chunksY_ = (mask_.height + cs - 1) / cs;
  chunkFixtures_.assign(static_cast<size_t>(chunksX_) * chunksY_, {});
  chunkDirty_.assign(chunkFixtures_.size(), false);
}

void DestructibleSprite::BuildShapes(const ShapeFrame&) {
  SetMultiShape();
  // The order matters: the chunk grid is sized from the mask, and BuildChunk indexes the lists
  // that ResetChunks sizes.
  EnsureMask();
  ResetChunks();
  for (int i = 0; i < chunksX_ * chunksY_; ++i) BuildChunk(i);
}

// Replaces one chunk's fixtures with fresh loops: trace, simplify, drop crowded points, map to the
// body, validate, create. Tracing treats everything outside the chunk as empty, so solid ground
// that crosses a border is closed along it on both sides, and a chunk can be rebuilt without its
// neighbours.
void DestructibleSprite::BuildChunk(int index) {
  for (b2Fixture* f : chunkFixtures_[index]) RemoveFixture(f);
  chunkFixtures_[index].clear();
  chunkDirty_[index] = false;
  ++chunksRebuilt_;
  const int cs = std::max(4, chunkSize);
  // Chunks are numbered row by row from the bottom left: with 4 columns, index 6 is column 2, row
  // 1, and at size 64 it starts at pixel (128, 64).
  const int cx = index % chunksX_, cy = index / chunksX_;
  const int W = mask_.width, H = mask_.height;
  const int x0 = cx * cs, y0 = cy * cs;  // y counted from the bottom
  const int w = std::min(cs, W - x0), h = std::min(cs, H - y0);
  // Flips the row, so yUp 0 reads the last mask row.
  auto alphaAt = [this, H](int x, int yUp) { return mask_.At(x, H - 1 - yUp)[3]; };
  auto loops = MarchingSquares::Trace(alphaAt, x0, y0, w, h, alphaThreshold);
  const float ppu = pixelsPerUnit;
  const float halfW = W / ppu / 2, halfH = H / ppu / 2;
  // Box2D rejects chain points closer than its linear slop; keep a margin in mask pixels.
  const float metresPerPixel = Physics2D::kMetresPerUnit / ppu * std::max(std::fabs(frame().scale.x), std::fabs(frame().scale.y));
  // With a slop of 0.005 and 0.05 metres per pixel this is 0.4 pixels. The larger scale axis is
  // used, so points can still end up too close along a squashed axis; the distance check below
  // catches those.
  const float minSpacing = std::max(0.05f, 4 * b2_linearSlop / std::max(metresPerPixel, 1e-6f));
  std::vector<b2Vec2> pts;
  for (auto& loop : loops) {
    auto simple = MarchingSquares::Simplify(loop, simplifyTolerance);
    if (!MarchingSquares::Clean(simple, minSpacing)) {
      ++loopsDropped_;
      continue;
    }
    pts.clear();
    // Moves the origin from the mask's corner to its centre: at 20 pixels per unit, x from 0 to
    // 200 becomes -5 to 5 before the offset and the frame are applied.
    for (const Vector2& p : simple) pts.push_back(frame().Map(Vector2{p.x / ppu - halfW, p.y / ppu - halfH} + offset));
    // Points Box2D cannot hold (a mask spread far by its scale or pixel size) make no loop.
    constexpr float kFar = ShapeLimits::kMaxCoordinate * Physics2D::kMetresPerUnit;
    bool valid = pts.size() >= 3 && std::all_of(pts.begin(), pts.end(), [](const b2Vec2& q) {
                   return std::fabs(q.x) <= kFar && std::fabs(q.y) <= kFar;
                 });
    // The modulo includes the closing edge from the last point to the first, which CreateLoop adds
    // itself.
    for (size_t k = 0; valid && k < pts.size(); ++k)
      valid = b2DistanceSquared(pts[k], pts[(k + 1) % pts.size()]) > b2_linearSlop * b2_linearSlop;
    if (!valid) {
      ++loopsDropped_;
      continue;
    }
    b2ChainShape chain;
    // CreateLoop copies the points, so `pts` can be reused for the next loop.
    chain.CreateLoop(pts.data(), static_cast<int>(pts.size()));
    if (b2Fixture* f = AddFixture(chain)) chunkFixtures_[index].push_back(f);
  }
}

void DestructibleSprite::RebuildDirtyChunks() {
  if (!body() || chunkFixtures_.empty()) return;  // not built yet: the full build picks it up
  PhysicsWorld& world = Instance<PhysicsWorld>::Require();
  const int cs = std::max(4, chunkSize);
  const float ppu = pixelsPerUnit, halfW = mask_.width / ppu / 2, halfH = mask_.height / ppu / 2;
  for (int i = 0; i < chunksX_ * chunksY_; ++i) {
    if (!chunkDirty_[i]) continue;
    BuildChunk(i);
    // Bodies asleep on the old outline would hang in the air: wake what overlaps the chunk.
    const int cx = i % chunksX_, cy = i / chunksX_;
    b2AABB box;
    // Starts inside out, so the first corner sets both bounds.
    box.lowerBound = b2Vec2(1e30f, 1e30f);
    box.upperBound = b2Vec2(-1e30f, -1e30f);
    for (int corner = 0; corner < 4; ++corner) {
      // Bit 0 of `corner` picks left or right and bit 1 bottom or top. All four are needed because
      // a rotated chunk's extremes may lie at any of them.
      const float lx = (cx + (corner & 1)) * cs / ppu - halfW, ly = (cy + (corner >> 1)) * cs / ppu - halfH;
      const b2Vec2 p = Physics2D::ToB2(transform()->TransformPoint(Vector3{lx, ly, 0}).xy());
      box.lowerBound = b2Min(box.lowerBound, p);
      box.upperBound = b2Max(box.upperBound, p);
    }
    struct Wake : b2QueryCallback {
      bool ReportFixture(b2Fixture* f) override {
        if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
        // Returning true continues the query; false would stop it at the first fixture.
        return true;
      }
    } wake;
    world.world().QueryAABB(&wake, box);
  }
}

void DestructibleSprite::MarkPixel(int x, int y) {
  // No chunks exist before the first full build, which will read the changed mask anyway.
  if (chunkDirty_.empty()) return;
  const int cs = std::max(4, chunkSize);
  const int yUp = mask_.height - 1 - y;
  // Marking one chunk is enough because outlines do not depend on pixels outside their chunk. In a
  // mask 200 high with 4 columns of 64, pixel (130, 100) has yUp 99 and falls in chunk 1 * 4 + 2 =
  // 6.
  chunkDirty_[(yUp / cs) * chunksX_ + x / cs] = true;
}

// Undoes the object's transform, then moves the origin to the top left with y down: in a 200 × 60
// mask at 20 pixels per unit, local (0, 0) is pixel (100, 30). The result may lie outside the
// mask, so callers must bound it.
Vector2 DestructibleSprite::ToPixel(Vector2 world) const {
  const Vector3 local = transform()->InverseTransformPoint(Vector3{world.x, world.y, 0});
  const float ppu = pixelsPerUnit;
  return {(local.x + mask_.width / ppu / 2) * ppu, (mask_.height / ppu / 2 - local.y) * ppu};
}

template <class Coverage>
bool DestructibleSprite::Apply(float minX, float minY, float maxX, float maxY, DestructiblePaint mode, Color color,
                               Coverage&& coverage) {
  // Clipped to the mask; a shape entirely outside leaves the first index above the last, and the
  // loop does not run.
  const int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(mask_.width - 1, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(mask_.height - 1, static_cast<int>(std::ceil(maxY)));
  bool changed = false;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // Sampled at the pixel's centre, hence the half.
      const float c = coverage(x + 0.5f, y + 0.5f);
      if (c <= 0) continue;
      uint8_t* p = mask_.At(x, y);
      const uint8_t* o = original_.At(x, y);
      // Worked out in floats so a subtraction may pass below zero; ToByte clamps the result.
      float v[4] = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), static_cast<float>(p[3])};
      switch (mode) {
        case DestructiblePaint::Cut: v[3] = std::min(v[3], 255 * (1 - c)); break;  // the same cut twice is no change
        // Full coverage restores the original at once, while partial coverage closes part of the
        // gap each time: from 0 towards 255 at 0.5 gives 128, then 192.
        case DestructiblePaint::Heal:
          for (int k = 0; k < 4; ++k) v[k] += (o[k] - v[k]) * c;
          break;
        // Unlike Cut, this adds up when repeated over the same pixels.
        case DestructiblePaint::Subtract:
          v[0] -= color.r * 255 * c;
          v[1] -= color.g * 255 * c;
          v[2] -= color.b * 255 * c;
          v[3] -= color.a * 255 * c;
          break;
        case DestructiblePaint::SubtractInvColor:
          v[0] -= (1 - color.r) * 255 * c;
          v[1] -= (1 - color.g) * 255 * c;
          v[2] -= (1 - color.b) * 255 * c;
          v[3] -= color.a * 255 * c;
          break;
      }
      const uint8_t a = ToByte(v[3]);
      // Only alpha counts as a change here, because the colliders are traced from alpha alone.
      if (a != p[3]) {
        changed = true;
        MarkPixel(x, y);
      }
      for (int k = 0; k < 3; ++k) p[k] = ToByte(v[k]);
      p[3] = a;
    }
  }
  if (changed) {
    ++mask_.version;
    // Runs after the whole shape is written, so a chunk is rebuilt at most once per operation
    // however many of its pixels changed.
    RebuildDirtyChunks();
  }
  return changed;
}

bool DestructibleSprite::Slice(Vector2 from, Vector2 to, float width, DestructiblePaint mode, Color color,
                               const PixelImage* shape) {
  EnsureMask();
  const float scale = std::max(std::fabs(transform()->lossyScale().x), 1e-6f);
  // A width of 0.3 at scale 1 and 20 pixels per unit gives a radius of 3. Only the x scale is
  // used, which makes the brush a circle in mask pixels.
  const float r = width / 2 / scale * pixelsPerUnit;  // brush radius in mask pixels
  const Vector2 a = ToPixel(from), b = ToPixel(to);
  if (shape) {
    // Stamps along the line, a quarter of the width apart.
    const float len = (b - a).magnitude();
    // A 30-pixel line with radius 3 takes 20 steps, so 21 stamps. At least one step avoids
    // dividing by zero when both ends coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(len / std::max(r / 2, 0.5f))));
    bool any = false;
    for (int i = 0; i <= steps; ++i) {
      const Vector2 p = from + (to - from) * (static_cast<float>(i) / steps);
      // Each stamp is a separate operation, so the subtracting modes add up where stamps overlap.
      any |= Paint(shape, mode, color, p, {width, width}, 0);
    }
    return any;
  }
  const Vector2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  auto coverage = [&](float x, float y) {
    const Vector2 ap{x - a.x, y - a.y};
    // Finds the nearest point on the segment, 0 at `a` and 1 at `b`; clamping rounds the ends, and
    // a line of no length becomes a disc.
    const float t = len2 > 0 ? Mathf::Clamp01((ap.x * ab.x + ap.y * ab.y) / len2) : 0;
    const Vector2 d = ap - ab * t;
    // Gives a soft edge one pixel wide: with radius 3, coverage is 1 at distance 2.5, 0.5 at 3 and
    // 0 at 3.5.
    return Mathf::Clamp01(r - d.magnitude() + 0.5f);
  };
  return Apply(std::min(a.x, b.x) - r - 1, std::min(a.y, b.y) - r - 1, std::max(a.x, b.x) + r + 1,
               std::max(a.y, b.y) + r + 1, mode, color, coverage);
}

bool DestructibleSprite::Paint(const PixelImage* shape, DestructiblePaint mode, Color color, Vector2 position,
                               Vector2 sz, float angle) {
  EnsureMask();
  const Vector3 ls = transform()->lossyScale();
  const float sx = sz.x / std::max(std::fabs(ls.x), 1e-6f) * pixelsPerUnit / 2;  // half sizes in mask pixels
  const float sy = sz.y / std::max(std::fabs(ls.y), 1e-6f) * pixelsPerUnit / 2;
  if (sx <= 0 || sy <= 0) return false;
  const Vector2 c = ToPixel(position);
  // Mask rows run downwards, so a counter-clockwise world turn is clockwise in mask pixels.
  const float rad = (angle - transform()->rotationZ()) * Mathf::Deg2Rad;
  const float cs = std::cos(rad), sn = std::sin(rad);
  auto coverage = [&](float x, float y) -> float {
    const float dx = x - c.x, dy = c.y - y;  // y up
    // Turns the offset into the shape's own axes, where it spans -1 to 1 each way.
    const float u = (cs * dx + sn * dy) / sx, v = (-sn * dx + cs * dy) / sy;
    if (!shape || shape->width == 0) {
      const float d = std::sqrt(u * u + v * v);
      // Multiplying by the smaller half size turns the relative distance back into pixels, for an
      // edge about one pixel soft.
      return Mathf::Clamp01((1 - d) * std::min(sx, sy) + 0.5f);
    }
    if (u < -1 || u > 1 || v < -1 || v > 1) return 0;
    // At u = 1 the index would equal the width, so it is held to the last column.
    const int tx = std::min(shape->width - 1, static_cast<int>((u + 1) / 2 * shape->width));
    const int ty = std::min(shape->height - 1, static_cast<int>((1 - v) / 2 * shape->height));
    return shape->Alpha(tx, ty) / 255.0f;
  };
  // Half the diagonal covers the shape at any angle: half sizes 3 and 4 reach 5, plus 1 for the
  // soft edge.
  const float reach = std::sqrt(sx * sx + sy * sy) + 1;
  return Apply(c.x - reach, c.y - reach, c.x + reach, c.y + reach, mode, color, coverage);
}

bool DestructibleSprite::SliceAll(Vector2 from, Vector2 to, float width, DestructiblePaint mode, Color color,
                                  int layerMask, const PixelImage* shape) {
  bool any = false;
  // Walks a copy, so the loop survives sprites being enabled or disabled meanwhile; IsAlive then
  // skips those destroyed since the copy was made.
  for (DestructibleSprite* s : std::vector<DestructibleSprite*>(Enabled()))
    if (IsAlive(s) && OnLayers(s, layerMask)) any |= s->Slice(from, to, width, mode, color, shape);
  return any;
}

bool DestructibleSprite::StampAll(const PixelImage* shape, DestructiblePaint mode, Color color, Vector2 position,
                                  Vector2 sz, float angle, int layerMask) {
  bool any = false;
  for (DestructibleSprite* s : std::vector<DestructibleSprite*>(Enabled()))
    if (IsAlive(s) && OnLayers(s, layerMask)) any |= s->Paint(shape, mode, color, position, sz, angle);
  return any;
}

uint8_t DestructibleSprite::AlphaAt(Vector2 world) {
  EnsureMask();
  const Vector2 p = ToPixel(world);
  // Floor, not truncation, which would turn -0.5 into 0 and count a point just outside as a hit.
  const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
  if (x < 0 || y < 0 || x >= mask_.width || y >= mask_.height) return 0;
  return mask_.Alpha(x, y);
}

DestructibleSprite* DestructibleSprite::FirstUnderPoint(Vector2 point, int layerMask, int opacityThreshold) {
  DestructibleSprite* best = nullptr;
  for (DestructibleSprite* s : Enabled()) {
    // Alpha must exceed the threshold: with 127, a value of 127 misses and 128 hits.
    if (!IsAlive(s) || !OnLayers(s, layerMask) || s->AlphaAt(point) <= opacityThreshold) continue;
    if (!best) {
      best = s;
      continue;
    }
    const float z = s->transform()->position().z, bz = best->transform()->position().z;
    if (z < bz || (z == bz && s->order_ > best->order_)) best = s;
  }
  return best;
}

const PixelImage& DestructibleSprite::picture() {
  EnsureMask();
  const Vector3 p = transform()->position(), ls = transform()->lossyScale();
  const float w = mask_.width / pixelsPerUnit * std::fabs(ls.x), h = mask_.height / pixelsPerUnit * std::fabs(ls.y);
  // Worked out on each call because the object may have moved, so call this again rather than keep
  // an old rectangle. A 200 × 60 mask at 20 pixels per unit and scale 2 covers 20 × 6 units.
  mask_.world = Rect{p.x - w / 2, p.y - h / 2, w, h};
  return mask_;
}

}  // namespace lumen
