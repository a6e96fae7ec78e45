#pragma once
// The candy machine's water intake: every drop it swallows travels into the machine as a
// picture and steps the machine's belt when it arrives.
#include "platform/core/object.h"
#include "platform/physics/contact_listener.h"
#include "puzzles/water_target.h"

namespace lumen {

class FillGauge;
class GameObject;
class Transform;

/// The candy machine's water intake: every drop it swallows travels into the machine as a
/// picture and steps the machine's belt when it arrives.
class SeaShell : public WaterTarget {
 public:
  Ref<FillGauge> loader;
  float percentileToAchieve = 1;
  int totalDropletsToDetect = 40;
  Ref<GameObject> waterDropInMachine;
  Ref<Transform> waterDropBasePosition, waterDropTargetPosition;
  float dropWaterSpeed = 0.5f;
  float dropLetNumber = 0;
  bool isFilled = false;

  void DropDetected() override;
  void Fill(float number, float progress);
  void GrowTree(float value);
};

}  // namespace lumen
