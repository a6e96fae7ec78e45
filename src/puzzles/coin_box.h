#pragma once
// One box of the box game: a tap slides a cutter across it, then it opens and bursts its prize
// into the screen's coin total.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class Image;
class Text;
class CanvasGroup;
class Transform;

class CoinBox : public Behaviour {
 public:
  Ref<Image> lockButton;
  Ref<Text> coinAmount;
  Ref<CanvasGroup> coinAmountUI;
  Ref<Image> boxImage;
  Ref<Image> cutter;
  Ref<Transform> endposition, cutterBasePosition, basePosition;
  /// How far the prize label rises, in world units (screen pixels on a screen canvas).
  float labelRise = 1;

  void OpenBox();
  Routine OnCuttingComplete();
  void Reset();
};

}  // namespace lumen
