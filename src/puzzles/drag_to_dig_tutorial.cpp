/*
 * Opens a tutorial step on a press: the manager is asked first, then the collider and the
 * interface are switched on, each skipped when its reference is empty.
 */
#include "puzzles/drag_to_dig_tutorial.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/physics/collider2d.h"
#include "puzzles/tutorial_manager.h"

namespace lumen {

void DragToDigTutorial::DragToDigTutorialClicked() {
  TutorialManager* manager = tutorialManager.get();
  // A true answer ends the press here; without a manager the step opens on every press.
  if (manager && manager->SetTutorialStatus()) return;
  if (Collider2D* c = dragToDigTutorialCollider.get()) c->SetEnabled(true);
  if (GameObject* ui = tutorialUI.get()) ui->SetActive(true);
}

LUMEN_COMPONENT(DragToDigTutorial) {
  t.Base<Behaviour>();
  t.Field("tutorialManager", &DragToDigTutorial::tutorialManager);
  t.Field("dragToDigTutorialCollider", &DragToDigTutorial::dragToDigTutorialCollider);
  t.Field("tutorialUI", &DragToDigTutorial::tutorialUI);
  t.Method("DragToDigTutorialClicked", &DragToDigTutorial::DragToDigTutorialClicked);
}

}  // namespace lumen
