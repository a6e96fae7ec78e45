#pragma once
// Draws a sprite (by name) or a plain vector shape at its object's transform, centred on the
// object. Drawing order: sortingLayer, then sortingOrder, then creation order.
#include <string>
#include <vector>

#include "platform/assets/sprite_user.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/named_enum.h"
#include "platform/render/world_drawable.h"

namespace lumen {

struct Sprite;
class Camera;
class Painter;

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };
LUMEN_ENUM_NAMES(SpriteDrawMode, Simple, Sliced, Tiled)
enum class SpriteShape { Sprite = 0, Rectangle = 1, Circle = 2 };
LUMEN_ENUM_NAMES(SpriteShape, Sprite, Rectangle, Circle)

class SpriteRenderer : public Behaviour, public WorldDrawable, public SpriteUser {
 public:
  /// Sprite key (see Sprites); empty draws `shape` in `color`.
  std::string sprite;
  SpriteShape shape = SpriteShape::Sprite;
  Color color = Color::white();
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// Drawn size in world units for sliced and tiled sprites and for shapes; zero: natural size.
  Vector2 size;
  int sortingLayer = 0;
  int sortingOrder = 0;
  bool flipX = false, flipY = false;

  void SetSprite(const std::string& key) { sprite = key; }
  const std::string& spriteKey() const override { return sprite; }
  /// The sprite drawn, null for shapes and missing art.
  Sprite* GetSprite() const;
  /// Local size in world units before the transform's scale.
  Vector2 drawnSize() const;
  /// Axis-aligned world bounds of the drawn quad.
  Rect bounds() const;
  /// World corners: bottom-left, bottom-right, top-right, top-left.
  void WorldCorners(Vector2 out[4]) const;
  bool ContainsWorldPoint(Vector2 p) const;

  /// Enabled renderers on active objects, in drawing order.
  static std::vector<SpriteRenderer*> Sorted();
  void Draw(Painter& painter, const Camera& camera) const;

  int drawLayer() const override;
  int sortingLayerOf() const override { return sortingLayer; }
  int sortingOrderOf() const override { return sortingOrder; }
  Rect drawBounds() const override { return bounds(); }
  bool drawable() const override { return alive() && isActiveAndEnabled(); }
  void DrawWith(Painter& painter, const Camera& camera) const override { Draw(painter, camera); }

  void OnEnable() override { Register(); }
  void OnDisable() override { Unregister(); }
};

}  // namespace lumen
