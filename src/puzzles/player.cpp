/*
 * Turns water contacts into level progress. A contact raises the drop signal, the enabled water
 * target hears it and counts, and the drop is then taken out of the level. A tree grows with its
 * count and ends the game itself when full. A shell sends a picture of the drop to the machine
 * first, and only on arrival moves the candy belt and the gauge; the machine declares the win when
 * the belt reaches its top.
 */
#include "puzzles/player.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/liquid/liquid_particle.h"
#include "platform/liquid/liquid_system.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "puzzles/fill_gauge.h"
#include "screens/view_game_play.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

namespace lumen {

void RemoveDrop(GameObject* drop) {
  if (!drop) return;
  if (auto* p = drop->GetComponent<LiquidParticle>()) {
    // A particle goes back to the liquid system of its own scene and must not reach the Destroy
    // below, which is for ordinary objects.
    LiquidSystem::For(drop->scene()).Recycle(p);
    return;
  }
  Destroy(drop);
}

namespace {
// Water counts; acid (or anything else) is neither counted nor removed.
bool IsWater(const GameObject* other) { return other && other->CompareTag("Water"); }
}  // namespace

// Triggers and collisions meet in OnContact, so subclasses override one handler. A null collider
// becomes a null object, which the water check rejects.
void Player::OnTriggerEnter2D(Collider2D* other) { OnContact(other ? other->gameObject() : nullptr); }

void Player::OnContact(GameObject* other) {
  if (IsWater(other)) DetectWaterDrop.Invoke();
}

void WaterTarget::OnEnable() {
  Ref<WaterTarget> self(this);
  // The handle is kept so OnDisable can remove exactly this listener; without that, a target
  // enabled twice would count each drop twice.
  dropListener_ = DetectWaterDrop.AddListener(this, [self] {
    if (WaterTarget* t = self.get()) t->DropDetected();
  });
}

void WaterTarget::OnDisable() { DetectWaterDrop.RemoveListener(dropListener_); }

void WaterTarget::OnContact(GameObject* other) {
  // The drop is counted first and removed after, so listeners run while it is still in the level.
  Player::OnContact(other);
  if (IsWater(other)) RemoveDrop(other);
}

// --- Tree ---

void Tree::Awake() {
  for (auto& s : treeSprites)
    if (SpriteRenderer* r = s.get()) r->transform()->SetLocalScale({initialScale.x, initialScale.y, 0});
}

void Tree::DropDetected() {
  dropLetNumber += 1;
  // With a total of 40 and a targetScale of 1, drop 10 gives 10 / 40 * 1 = 0.25.
  float size = dropLetNumber / static_cast<float>(totalDropletsToDetect) * targetScale;
  if (size >= targetScale) {
    if (GameManager::instance) GameManager::instance->GameOver(2);
    // Drops past the total keep the tree at full size instead of growing it further.
    size = targetScale;
  }
  GrowTree(size);
}

void Tree::GrowTree(float size) {
  // Only the parts' own growth restarts: stopping every tween of the game would freeze a cutter
  // in flight to its slot, or a screen half way through its slide.
  for (auto& s : treeSprites)
    if (SpriteRenderer* r = s.get()) {
      // `size` is the whole scale for the current count, not a step, so cutting a running growth
      // short loses nothing.
      Tweens::Kill(r->transform());
      Tweens::Scale(r->transform(), size, 0.5f);
    }
}

void Tree::SetGameOverUI() {
  Player::SetGameOverUI();
  if (auto* r = gameObject()->GetComponent<SpriteRenderer>()) r->color = Color{1, 0, 0, 1};
}

// --- Sea shell ---

void SeaShell::DropDetected() {
  dropLetNumber += 1;
  const float number = dropLetNumber / static_cast<float>(totalDropletsToDetect);
  // Progress is measured against the share needed to win: with a total of 100 and a share of 0.8,
  // drop 40 gives number 0.4 and progress 0.5, and drop 80 gives progress 1.
  const float progress = number / percentileToAchieve;
  // The count above still rises after the shell is full, but no more pictures are sent. isFilled
  // is set on arrival, so drops that land during the last flight still send theirs.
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
  Ref<SeaShell> self(this);
  Ref<GameObject> drop(copy);
  // Each flight carries the progress of its own drop by value, since the count may have risen
  // before it arrives. dropWaterSpeed is the tween's duration: a larger value means a slower
  // flight.
  Tweens::Move(copy->transform(), to->position(), dropWaterSpeed).OnComplete([self, drop, number, progress] {
    if (SeaShell* s = self.get()) s->Fill(number, progress);
    if (GameObject* d = drop.get()) Destroy(d);
  });
}

void SeaShell::Fill(float number, float progress) {
  (void)number;
  // Progress may exceed 1 here; MoveBelt caps it.
  if (CandyMachine* m = CandyMachine::instance) m->MoveBelt(progress);
  if (progress >= 1) isFilled = true;
  GrowTree(progress);
}

void SeaShell::GrowTree(float value) {
  if (FillGauge* g = loader.get()) g->FillTo(value / percentileToAchieve, 1);
}

// --- Candy machine ---

void CandyMachine::Awake() { instance = this; }

void CandyMachine::OnDestroy() {
  // Another machine may have taken the slot already, so only the current holder clears it.
  if (instance == this) instance = nullptr;
}

void CandyMachine::MoveBelt(float progress) {
  progress = std::min(progress, 1.0f);
  Transform* belt = centerBelt.get();
  Transform* lo = centerConveyorBeltBasePosition.get();
  Transform* hi = centerConveyorBeltTargetPosition.get();
  const bool top = progress >= 1;
  Ref<CandyMachine> self(this);
  // The completed flag is tested on arrival rather than at launch, because several full moves can
  // be under way; once one has set it, the rest do nothing.
  auto done = [self, top] {
    CandyMachine* m = self.get();
    if (m && top && !m->candyMoveCompleted) m->Complete();
  };
  // Without a belt to move, the arrival step runs at once, so a full machine can still complete.
  if (!belt || !lo || !hi) {
    done();
    return;
  }
  const Vector3 p = belt->position();
  const float base = lo->position().y, target = hi->position().y;
  // Only the height changes: between heights 2 and 6, progress 0.5 puts the belt at 2 + 0.5 * 4 =
  // 4. `speed` is the duration in seconds.
  Tweens::Move(belt, {p.x, base + progress * (target - base), p.z}, speed).OnComplete(done);
}

void CandyMachine::Complete() {
  // A machine of a level being left must not hide the next level's screen or win it.
  if (GameManager::instance && GameManager::instance->IsLeaving(this)) return;
  if (SoundManager::instance) SoundManager::instance->GameSuccessSound(1);
  if (GameObject* fx = particleSystem.get()) {
    Vector3 at = particleSytemSpawnPosition ? particleSytemSpawnPosition->position() : transform()->position();
    if (GameObject* copy = Instantiate(fx, at, transform())) {
      copy->transform()->SetLocalEulerAngles({-90, 0, 0});
      copy->SetActive(true);
    }
  }
  if (ViewGamePlay::instance) ViewGamePlay::instance->Hide();
  // Set before the candy moves, so later belt arrivals do not complete the machine again.
  candyMoveCompleted = true;
  MoveCandy();
  for (auto& a : controllers)
    if (Animator* an = a.get()) an->SetEnabled(true);
}

void CandyMachine::MoveCandy() {
  // The result is reported first; the candy starts 0.7 seconds later and nothing waits for it.
  if (GameManager::instance) GameManager::instance->GameOver(1);
  if (Transform* c = candy.get())
    if (Transform* to = targetCandyPosition.get()) Tweens::Move(c, to->position(), moveSpeed).SetDelay(0.7f);
}

LUMEN_COMPONENT(Player) { t.Base<Behaviour>(); }

LUMEN_COMPONENT(WaterTarget) { t.Base<Player>(); }

LUMEN_COMPONENT(Tree) {
  t.Base<WaterTarget>();
  t.Field("treeSprites", &Tree::treeSprites);
  t.Field("initialScale", &Tree::initialScale);
  t.Field("totalDropletsToDetect", &Tree::totalDropletsToDetect);
  t.Field("targetScale", &Tree::targetScale);
  t.Field("dropLetNumber", &Tree::dropLetNumber);
  t.Method("DropDetected", &Tree::DropDetected);
  t.Method("SetGameOverUI", &Tree::SetGameOverUI);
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
