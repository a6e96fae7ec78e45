#pragma once
// The plant of a garden level: grows with every drop and wins the level at full size.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "puzzles/water_target.h"

namespace lumen {

class SpriteRenderer;

/// A plant that grows with every drop and wins the level at full size.
class Tree : public WaterTarget {
 public:
  std::vector<Ref<SpriteRenderer>> treeSprites;
  Vector2 initialScale{0, 0};
  int totalDropletsToDetect = 40;
  float targetScale = 1;
  float dropLetNumber = 0;

  void Awake() override;
  void SetGameOverUI() override;

  void DropDetected() override;
  void GrowTree(float size);
};

}  // namespace lumen
