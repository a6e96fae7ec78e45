#pragma once
// Marks a level scene with the kind of level it is.
#include "platform/core/component.h"

namespace lumen {

enum class LevelType { Coin = 0, EnemyKill = 1, Princess = 2 };

class Level : public Behaviour {
 public:
  LevelType levelType = LevelType::Coin;
};

}  // namespace lumen
