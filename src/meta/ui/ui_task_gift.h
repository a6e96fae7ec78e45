#pragma once
// The task book's gift bar: counts the stars spent and, each time it fills, gives a gift.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class GiftData;
class Image;
class Text;

class UITaskGift : public Behaviour {
 public:
  std::int32_t target = 10;
  Ref<Image> bar;
  Ref<Text> value;

  void Init(GiftData* data);
  void Start() override;
  /// Counts `stars` spent; each time the bar fills, the player gets the gift: one star,
  /// brought by the free bear.
  void UpdateItem(int stars);
  void UpdateBar(int progress, int target);
  void InitItem(int progress, int target) { UpdateBar(progress, target); }

 private:
  void GiveGift();
  Ref<GiftData> giftData;
};

}  // namespace lumen
