#pragma once
// The dig tool: while the pointer is held it cuts a path through the sand from the previous
// pointer point to the current one (or stamps a shape into the sprite under the pointer).
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/named_enum.h"
#include "platform/core/object.h"
#include "platform/destructible/destructible_sprite.h"

namespace lumen {

class Camera;
struct PixelImage;

class DragToStamp : public Behaviour {
 public:
  enum class HitType { All = 0, First = 1 };

  /// Pointer button that digs (0: the primary pointer).
  int Requires = 0;
  /// Depth at which screen points become world points.
  float Intercept = 0;
  int Layers = Physics2D::kAllLayers;
  DestructiblePaint Paint = DestructiblePaint::Cut;
  /// Brush outline (mask picture under the content folder); empty: a round brush.
  std::string Shape;
  lumen::Color Color = lumen::Color::white();
  /// The cut's width is Size.x; a stamp's size is Size.
  Vector2 Size{1, 1};
  float Angle = 0;
  HitType Hit = HitType::All;
  /// Zero: no previous point.
  Vector3 lastPosition;
  Vector3 position;
  /// The last dig cut something.
  bool isDown = false;
  float speed = 25;
  float minSpacing = 0.03f;

  void MakeHole(Vector3 point);
  static Vector3 GetPointOnLine(Vector3 x, Vector3 y, float t) { return x + (y - x) * t; }

  void Update() override;

 private:
  const PixelImage* ShapeImage();
  Ref<Camera> camera_;
  std::shared_ptr<PixelImage> shape_;
  std::string shapeLoaded_;
};

LUMEN_ENUM_NAMES(DragToStamp::HitType, All, First)

}  // namespace lumen
