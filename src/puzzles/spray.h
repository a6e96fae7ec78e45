#pragma once
// The water gun: its intake stores the drops that fall into it; while the fire control is held
// it shoots one stored drop per interval out of its mouth.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"
#include "platform/physics/contact_listener.h"

namespace lumen {

class GameObject;
class Slider;
class SpriteRenderer;
class Transform;

class Spray : public Behaviour {
 public:
  /// One drop: a template with a 2D rigid body, or an object holding a LiquidSource (the shot is
  /// then one particle of that source, drawn with the level's liquid).
  Ref<GameObject> liquid;
  Ref<Transform> mouth;
  float waterFlowInterval = 0.05f;
  float force = 60;
  bool isSpraying = false;
  float interval = 0;
  int totalWaterAbsorbedInSpray = 0;
  Ref<Slider> slider;
  std::string sprayEnabledImage, sprayDisabledImage;
  Ref<SpriteRenderer> sprayButtonImage;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void StartWaterSpray();
  void EndWaterSpray();
  /// One drop reached the intake.
  void AbsorbWater();
  void CheckSprayStatusImage();

 private:
  void Shoot();
  ListenerId sliderListener_ = 0;
};

}  // namespace lumen
