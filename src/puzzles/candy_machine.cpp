/*
 * Raises a belt in step with a progress value and runs the win sequence once it reaches the top.
 * MoveBelt is the way in; the end of a move at full progress calls Complete, which sets
 * `candyMoveCompleted` so that later moves cannot win again.
 */
#include "puzzles/candy_machine.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/liquid/liquid_particle.h"
#include "platform/ui/animator.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "puzzles/level_hud.h"
#include "services/game_flow.h"
#include "services/scene_bindings.h"
#include "services/sound_manager.h"

namespace lumen {

void CandyMachine::Awake() { instance = this; }

void CandyMachine::OnDestroy() {
  // If another machine has registered itself since, its entry must stay.
  if (instance == this) instance = nullptr;
}

void CandyMachine::MoveBelt(float progress) {
  progress = std::min(progress, 1.0f);
  Transform* belt = centerBelt.get();
  Transform* lo = centerConveyorBeltBasePosition.get();
  Transform* hi = centerConveyorBeltTargetPosition.get();
  const bool top = progress >= 1;
  Ref<CandyMachine> self(this);
  auto done = [self, top] {
    // The tween may end after the machine is gone, and several full moves may overlap, so both are
    // checked at the end of the move, not at its start.
    CandyMachine* m = self.get();
    if (m && top && !m->candyMoveCompleted) m->Complete();
  };
  // With nothing to animate, full progress must still win, so the callback runs at once.
  if (!belt || !lo || !hi) {
    done();
    return;
  }
  const Vector3 p = belt->position();
  const float base = lo->position().y, target = hi->position().y;
  // The height is worked out from the two end points, not from the belt's present place, so
  // repeated calls do not add up: base 2, target 6 and progress 0.25 give y = 3.
  Tweens::Move(belt, {p.x, base + progress * (target - base), p.z}, speed).OnComplete(done);
}

void CandyMachine::Complete() {
  // A machine of a level being left must not hide the next level's screen or win it.
  if (GameFlow* flow = Collaborator<GameFlow>(this); flow && flow->IsLeaving(this)) return;
  if (auto* sound = Collaborator<SoundManager>(this)) sound->GameSuccessSound(1);
  if (GameObject* fx = particleSystem.get()) {
    Vector3 at = particleSytemSpawnPosition ? particleSytemSpawnPosition->position() : transform()->position();
    if (GameObject* copy = Instantiate(fx, at, transform())) {
      copy->transform()->SetLocalEulerAngles({-90, 0, 0});
      copy->SetActive(true);
    }
  }
  if (LevelHud* hud = Collaborator<LevelHud>(this)) hud->HideHud();
  // Set after the leaving check, so a refused completion does not count as done.
  candyMoveCompleted = true;
  MoveCandy();
  for (auto& a : controllers)
    if (Animator* an = a.get()) an->SetEnabled(true);
}

// Ends the game at once, while the candy waits 0.7 s and, at the default moveSpeed, arrives after
// 2.2 s.
void CandyMachine::MoveCandy() {
  if (GameFlow* flow = Collaborator<GameFlow>(this)) flow->GameOver(1);
  if (Transform* c = candy.get())
    if (Transform* to = targetCandyPosition.get()) Tweens::Move(c, to->position(), moveSpeed).SetDelay(0.7f);
}

LUMEN_COMPONENT(CandyMachine) {
  t.Base<Behaviour>();
  t.Field("centerBelt", &CandyMachine::centerBelt);
  t.Field("centerConveyorBeltBasePosition", &CandyMachine::centerConveyorBeltBasePosition);
  t.Field("centerConveyorBeltTargetPosition", &CandyMachine::centerConveyorBeltTargetPosition);
  t.Field("speed", &CandyMachine::speed);
  t.Field("candy", &CandyMachine::candy);
  t.Field("targetCandyPosition", &CandyMachine::targetCandyPosition);
  t.Field("moveSpeed", &CandyMachine::moveSpeed);
  t.Field("controllers", &CandyMachine::controllers);
  t.Field("particleSystem", &CandyMachine::particleSystem);
  t.Field("particleSytemSpawnPosition", &CandyMachine::particleSytemSpawnPosition);
  t.Field("candyMachineScore", &CandyMachine::candyMachineScore);
  t.Field("candyMoveCompleted", &CandyMachine::candyMoveCompleted);
  t.Method("MoveCandy", &CandyMachine::MoveCandy);
}

}  // namespace lumen
