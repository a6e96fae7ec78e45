#pragma once
// A tunnel whose moving part travels back and forth.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "puzzles/tube.h"

namespace lumen {

class Transform;

/// A tunnel whose moving part travels to `end` and back forever.
class MovableTube : public Tube {
 public:
  Ref<Transform> target, begin, end;
  float timeToMove = 1;

  void Start() override;
};

}  // namespace lumen
