#pragma once
// The water cannon: the source on this object turns towards the pointer and pours while the
// primary pointer is held; the farther the pointer, the faster the stream.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/widget_event.h"

namespace lumen {

class FillGauge;
class LiquidSource;
class WaterTank;

class TransformToMouseDirection : public Behaviour {
 public:
  Ref<LiquidSource> source;
  /// Meters the cannon when set: the tank (whose source is this one) pours only while the
  /// pointer is held, so a level hands the player a known amount of water.
  Ref<WaterTank> tank;
  /// Shows what is left in the tank.
  Ref<FillGauge> gauge;
  /// Own position minus the pointer's world point.
  Vector3 direction;
  /// Raised each time the player starts firing (a tutorial hides on it).
  WidgetEvent<> onFire;

  /// Drops the player can still fire: what the tank holds, or with no tank the source's room
  /// (it refills as its drops leave play).
  int waterLeft() const;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool firing_ = false;
  bool pointerSeen_ = false;
};

}  // namespace lumen
