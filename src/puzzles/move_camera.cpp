/*
 * Scrolls the view to a target when a body enters the trigger area, by way of the level's
 * SandScroller. The scrollbar is locked for the ride, and a coroutine polls the completion flag to
 * unlock it.
 */
#include "puzzles/move_camera.h"

#include "platform/core/reflection.h"
#include "puzzles/sand_scroller.h"

namespace lumen {

void MoveCamera::Start() {
  // The scroller lowers its own top place by the same offset in Awake, so both heights stay in
  // step.
  if (isLastScrollablePlace && SandScroller::instance) LowerPlace(target.get(), SandScroller::instance->scrollOfffset);
}

void MoveCamera::OnTriggerEnter2D(Collider2D*) {
  if (!isSet) Move();
}

void MoveCamera::Move() {
  SandScroller* scroller = SandScroller::instance;
  isSet = true;
  if (!scroller) return;
  scroller->ChangeStatus(false);
  Ref<MoveCamera> self(this);
  // Passing a wait, even 0, picks the linear overload instead of the one that uses the scroller's
  // delay.
  scroller->ScrollManually(
      target.get(),
      [self](bool done) {
        if (MoveCamera* m = self.get()) m->isCompleted = done;
      },
      0);
  StartCoroutine(WaitForScroll());
}

Routine MoveCamera::WaitForScroll() {
  while (!isCompleted) co_await EndOfFrame{};
  if (SandScroller::instance) SandScroller::instance->ChangeStatus(true);
}

LUMEN_COMPONENT(MoveCamera) {
  t.Base<Behaviour>();
  t.Field("target", &MoveCamera::target);
  t.Field("isLastScrollablePlace", &MoveCamera::isLastScrollablePlace);
  t.Field("isSet", &MoveCamera::isSet);
  t.Field("isCompleted", &MoveCamera::isCompleted);
  t.Method("Move", &MoveCamera::Move);
}

}  // namespace lumen
