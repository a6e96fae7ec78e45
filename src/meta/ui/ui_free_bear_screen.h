#pragma once
// The free-bear reward: a bear flies into the star counter.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace lumen {

class Image;
class ParticleSystem;
class Transform;

class UIFreeBearScreen : public Behaviour {
 public:
  Ref<Image> bearImage;
  Ref<Transform> bearStartPos;
  Ref<Transform> bearEndPos;
  Ease ease = Ease::InBack;
  Ref<ParticleSystem> particle;

  void Show();
  void Hide();
  void SetScreen();
  void PlayBearAnim();
};

}  // namespace lumen
