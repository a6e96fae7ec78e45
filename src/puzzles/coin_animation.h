#pragma once
// A coin burst: the coins spread from the opened box, then fly one by one into the coin total.
// When the burst object goes, its prize (set only once the last coin arrived) is credited.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace lumen {

class Transform;

class CoinAnimation : public Behaviour {
 public:
  std::vector<Ref<Transform>> coinList;
  std::vector<Ref<Transform>> positionList;
  Ease easeType = Ease::InBack;
  int totalComplete = 0;
  int amount = 0;

  void AnimateCoin(int prize);
  void OnDestroy() override;

 private:
  void FlyToTotal(size_t i);
  void Arrived(size_t i);
  int pending_ = 0;
  bool started_ = false;
};

}  // namespace lumen
