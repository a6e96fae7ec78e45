#pragma once
// Marks a level scene with the kind of level it is.
#include "platform/core/component.h"
#include "platform/core/named_enum.h"

namespace lumen {

enum class LevelType { Coin = 0, EnemyKill = 1, Princess = 2 };
LUMEN_ENUM_NAMES(LevelType, Coin, EnemyKill, Princess)

class Level : public Behaviour {
 public:
  LevelType levelType = LevelType::Coin;
};

}  // namespace lumen
