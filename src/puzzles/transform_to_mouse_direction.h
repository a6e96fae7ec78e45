#pragma once
// The water cannon: the source on this object turns towards the pointer and pours while the
// primary pointer is held; the farther the pointer, the faster the stream.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace lumen {

class LiquidSource;

class TransformToMouseDirection : public Behaviour {
 public:
  Ref<LiquidSource> source;
  /// Own position minus the pointer's world point.
  Vector3 direction;

  void Awake() override;
  void Update() override;
};

}  // namespace lumen
