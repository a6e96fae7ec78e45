#pragma once
// A tutorial step started by a button: the first press of an unfinished tutorial enables the
// dig area's collider and shows the tutorial's interface.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "puzzles/tutorial_manager.h"

namespace lumen {

class Collider2D;

/// A tutorial step started by a button: the first press of an unfinished tutorial enables the
/// dig area's collider and shows the tutorial's interface.
class DragToDigTutorial : public Behaviour {
 public:
  Ref<TutorialManager> tutorialManager;
  Ref<Collider2D> dragToDigTutorialCollider;
  Ref<GameObject> tutorialUI;

  void DragToDigTutorialClicked();
};

}  // namespace lumen
