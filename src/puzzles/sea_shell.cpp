/*
 * Counts drops, turns the count into progress towards a goal and hands that progress to the candy
 * machine's belt and to the gauge. When the template and both travel points are set, the hand-over
 * waits for a move tween to end; otherwise it happens inside DropDetected. Each drop carries the
 * progress worked out when it was counted, so drops in flight do not alter each other's values.
 */
#include "puzzles/sea_shell.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/liquid/liquid_particle.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "puzzles/candy_machine.h"
#include "puzzles/fill_gauge.h"

namespace lumen {

void SeaShell::DropDetected() {
  dropLetNumber += 1;
  const float number = dropLetNumber / static_cast<float>(totalDropletsToDetect);
  // With 40 drops to detect and a percentile of 0.5, the 10th drop gives number 0.25 and progress
  // 0.5; the 20th reaches progress 1.
  const float progress = number / percentileToAchieve;
  // Later drops still raise the count but start no picture and no belt step. The flag is set on
  // arrival, not on detection, so drops already travelling still call Fill.
  if (isFilled) return;
  GameObject* tpl = waterDropInMachine.get();
  Transform* from = waterDropBasePosition.get();
  Transform* to = waterDropTargetPosition.get();
  if (!tpl || !from || !to) {
    // Without its travel picture the drop arrives at once.
    Fill(number, progress);
    return;
  }
  GameObject* copy = Instantiate(tpl, from->position(), transform());
  if (!copy) return;
  copy->SetActive(true);
  // The tween may end after either object is gone, so both are held by Ref and checked again on
  // completion.
  Ref<SeaShell> self(this);
  Ref<GameObject> drop(copy);
  Tweens::Move(copy->transform(), to->position(), dropWaterSpeed).OnComplete([self, drop, number, progress] {
    if (SeaShell* s = self.get()) s->Fill(number, progress);
    if (GameObject* d = drop.get()) Destroy(d);
  });
}

void SeaShell::Fill(float number, float progress) {
  (void)number;
  if (CandyMachine* m = CandyMachine::instance) m->MoveBelt(progress);
  if (progress >= 1) isFilled = true;
  GrowTree(progress);
}

void SeaShell::GrowTree(float value) {
  if (FillGauge* g = loader.get()) g->FillTo(value / percentileToAchieve, 1);
}

LUMEN_COMPONENT(SeaShell) {
  t.Base<WaterTarget>();
  t.Field("loader", &SeaShell::loader);
  t.Field("percentileToAchieve", &SeaShell::percentileToAchieve);
  t.Field("totalDropletsToDetect", &SeaShell::totalDropletsToDetect);
  t.Field("waterDropInMachine", &SeaShell::waterDropInMachine);
  t.Field("waterDropBasePosition", &SeaShell::waterDropBasePosition);
  t.Field("waterDropTargetPosition", &SeaShell::waterDropTargetPosition);
  t.Field("dropWaterSpeed", &SeaShell::dropWaterSpeed);
  t.Field("dropLetNumber", &SeaShell::dropLetNumber);
  t.Field("isFilled", &SeaShell::isFilled);
  t.Method("DropDetected", &SeaShell::DropDetected);
}

}  // namespace lumen
