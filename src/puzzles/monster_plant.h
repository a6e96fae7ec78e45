#pragma once
// A plant that acid kills; water does nothing to it.
#include "platform/core/object.h"
#include "puzzles/player.h"

namespace lumen {

class SpriteRenderer;

/// A plant that acid kills: it reddens with every acid drop and dies at the total. Water does
/// nothing to it.
class MonsterPlant : public Player {
 public:
  Ref<SpriteRenderer> sprite;
  int totalDropletsToDetect = 40;
  float targetScale = 1;
  float dropLetNumber = 0;

  void DropDetected();

  void OnContact(GameObject* other) override;
};

}  // namespace lumen
