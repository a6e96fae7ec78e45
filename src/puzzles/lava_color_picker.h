#pragma once
// A lava source whose colour flickers through a palette.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace lumen {

class LiquidSource;

class LavaColorPicker : public Behaviour {
 public:
  /// At least one colour.
  std::vector<Color> Colors;
  Ref<LiquidSource> Spawner;

  /// One colour of the palette, uniformly at random (white when the palette is empty).
  Color getColor() const;

  void Awake() override;
  void OnEnable() override;

 private:
  Routine Flicker();
};

}  // namespace lumen
