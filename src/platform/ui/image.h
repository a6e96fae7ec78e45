#pragma once
// A sprite (or plain colour) filling its rectangle: simple, sliced, tiled or filled. A filled
// image shows `fillAmount` (0..1, clamped) of itself horizontally, vertically or radially.
#include <string>

#include "platform/core/named_enum.h"
#include "platform/ui/graphic.h"

namespace lumen {

struct Sprite;

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
LUMEN_ENUM_NAMES(ImageType, Simple, Sliced, Tiled, Filled)
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
LUMEN_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial360)

class Image : public Graphic {
 public:
  /// Sprite key (see Sprites); empty: a plain rectangle of `color`.
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return Mathf::Clamp01(fillAmount_); }
  void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }
  void SetSprite(const std::string& key) { sprite = key; }
  Sprite* GetSprite() const;
  /// Sizes the rectangle to the sprite's authored size.
  void SetNativeSize();

  void Draw(Painter& painter, float groupAlpha) override;
  /// The filled region's outline in local units (a convex polygon); empty when nothing shows.
  std::vector<Vector2> FillPolygon() const;

  float fillAmount_ = 1;

 private:
  Rect DrawRect() const;
};

}  // namespace lumen
