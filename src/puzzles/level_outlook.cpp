#include "puzzles/level_outlook.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <unordered_set>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/liquid/liquid_particle.h"
#include "platform/liquid/liquid_source.h"
#include "platform/liquid/liquid_system.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/tween/tweens.h"
#include "platform/ui/animator.h"
#include "puzzles/balloon.h"
#include "puzzles/candy_machine.h"
#include "puzzles/dirt_cleaning.h"
#include "puzzles/drag_to_stamp.h"
#include "puzzles/key.h"
#include "puzzles/movable_key.h"
#include "puzzles/movable_tube.h"
#include "puzzles/moving_water_absorber.h"
#include "puzzles/sea_shell.h"
#include "puzzles/spray.h"
#include "puzzles/transform_to_mouse_direction.h"
#include "puzzles/tree.h"
#include "puzzles/water_tank.h"
#include "puzzles/wheel_rotator.h"

namespace lumen {

namespace {

// World units per second below which a particle or a body counts as settled.
constexpr float kRestSpeed = 0.35f;
// Degrees per second below which a kinematic body counts as not turning.
constexpr float kRestTurn = 5;
// A resting pile still trembles in the solver: a few particles of it are always a little fast.
// Liquid moves when more than these are.
constexpr int kTremblingParticles = 3;
constexpr float kTremblingShare = 0.03f;
// A pin this close to its out position has been pulled.
constexpr float kPulled = 0.05f;
// Far outside any level's frame (two screens tall at most): what falls there is lost.
constexpr float kWorldHalfWidth = 8, kWorldBottom = -20, kWorldTop = 26;

template <class T>
std::vector<T*> All(const Scene& scene) {
  std::vector<T*> out;
  for (GameObject* root : scene.GetRootGameObjects()) {
    if (!root->activeInHierarchy()) continue;
    for (T* c : root->GetComponentsInChildren<T>()) out.push_back(c);
  }
  return out;
}

bool InWorld(Vector2 p) {
  return std::abs(p.x) < kWorldHalfWidth && p.y > kWorldBottom && p.y < kWorldTop;
}

void JudgeLiquid(Scene& scene, LevelOutlook& o) {
  const LiquidSystem& liquid = LiquidSystem::For(&scene);
  const LiquidSolver& solver = liquid.solver();
  const uint32_t* slots = solver.slots();
  int fast = 0, counted = 0;
  for (size_t i = 0, n = solver.count(); i < n; ++i) {
    const uint32_t s = slots[i];
    const Vector2 p = solver.position(s);
    if (!InWorld(p)) continue;
    const LiquidParticle* particle = liquid.Resolve(liquid.HandleOf(s));
    if (particle && particle->frozen()) continue;
    ++counted;
    if (solver.velocity(s).magnitude() > kRestSpeed) ++fast;
    if (particle && particle->gameObject()->CompareTag("Water")) ++o.water;
  }
  if (fast > kTremblingParticles + kTremblingShare * counted) o.moving = true;
}

void JudgeSources(Scene& scene, LevelOutlook& o) {
  std::unordered_set<const LiquidSource*> metered, aimed;
  for (WaterTank* tank : All<WaterTank>(scene)) {
    LiquidSource* s = tank->source.get();
    if (!s) continue;
    metered.insert(s);
    if (tank->isActiveAndEnabled() && tank->poured() < tank->amount) o.pouring = true;
  }
  for (TransformToMouseDirection* gun : All<TransformToMouseDirection>(scene))
    if (LiquidSource* s = gun->source.get()) {
      aimed.insert(s);
      // A cannon whose tank is spent is no longer something the player can act on.
      const int left = gun->waterLeft();
      if (left > 0) {
        ++o.actions;
        if (s->particleTag == "Water") o.heldWater += left;
      }
    }
  for (LiquidSource* s : All<LiquidSource>(scene)) {
    if (metered.count(s) || aimed.count(s) || !s->isActiveAndEnabled()) continue;
    const bool room = s->liveCount() < s->particleLimit;
    if (s->IsPouring()) {
      if (room) o.pouring = true;  // an open tap refills as its drops leave play
    } else if (room && s->particleTag == "Water") {
      o.heldWater += s->particleLimit - s->liveCount();  // started by something else
    }
  }
}

void JudgePieces(Scene& scene, LevelOutlook& o) {
  for (Key* key : All<Key>(scene)) {
    const Transform* to = key->target.get();
    if (!to || (key->transform()->position().xy() - to->position().xy()).magnitude() > kPulled) ++o.actions;
  }
  o.actions += static_cast<int>(All<MovableKey>(scene).size() + All<MovableTube>(scene).size() +
                                All<DragToStamp>(scene).size() + All<DirtCleaning>(scene).size());
  for (Spray* gun : All<Spray>(scene)) {
    if (gun->isSpraying) o.moving = true;
    if (gun->totalWaterAbsorbedInSpray > 0) {
      o.heldWater += gun->totalWaterAbsorbedInSpray;
      ++o.actions;
    }
  }
  for (Balloon* balloon : All<Balloon>(scene)) {
    (void)balloon;
    ++o.heldWater;  // popped by whatever still moves into it
  }
  for (WheelRotator* wheel : All<WheelRotator>(scene))
    if (wheel->isRotationEnabled) o.moving = true;
  if (!All<MovingWaterAbsorber>(scene).empty()) o.moving = true;
  for (Rigidbody2D* body : All<Rigidbody2D>(scene)) {
    if (body->external() || body->bodyType != RigidbodyType2D::Dynamic || !body->IsAwake()) continue;
    if (InWorld(body->position()) && body->velocity().magnitude() > kRestSpeed) o.moving = true;
  }
}

// An animation clip still playing that moves, turns or scales what it animates.
bool AnimatedPose(const GameObject& go) {
  const Animator* an = go.GetComponent<Animator>();
  if (!an || !an->isActiveAndEnabled() || !an->IsPlaying(an->currentClip())) return false;
  for (const AnimationClip& clip : an->clips) {
    if (clip.name != an->currentClip()) continue;
    for (const AnimationCurve& curve : clip.curves)
      if (curve.property == "position" || curve.property == "rotation" || curve.property == "scale") return true;
  }
  return false;
}

bool DrivenNow(const GameObject& go) {
  if (Tweens::IsTweening(&go) || AnimatedPose(go)) return true;
  const Rigidbody2D* body = go.GetComponent<Rigidbody2D>();
  return body && !body->external() && body->bodyType == RigidbodyType2D::Kinematic &&
         (body->velocity().magnitude() > kRestSpeed || std::abs(body->angularVelocity()) > kRestTurn);
}

// A collider moved or reshaped by a tween, a clip or its kinematic body (a wall a button lowers,
// a sliding bar) can still change where the water goes: the level is in motion until it stops.
// Something driven for good, like a patrol, moves for good, as the moving honeycomb does; but with
// no water in play or still to let out there is nothing left for it to steer.
void JudgeDrivenPieces(Scene& scene, LevelOutlook& o) {
  if (o.moving || o.water + o.heldWater == 0) return;
  std::unordered_set<const GameObject*> seen;
  for (Collider2D* c : All<Collider2D>(scene)) {
    if (c->external() || !c->isActiveAndEnabled()) continue;
    // A tween of a parent carries its children's colliders along.
    for (const Transform* t = c->transform(); t && seen.insert(t->gameObject()).second; t = t->parent())
      if (DrivenNow(*t->gameObject())) {
        o.moving = true;
        return;
      }
  }
}

void JudgeTargets(Scene& scene, LevelOutlook& o) {
  for (Tree* tree : All<Tree>(scene)) {
    ++o.targets;
    if (tree->dropLetNumber >= tree->totalDropletsToDetect) o.won = true;
  }
  for (SeaShell* shell : All<SeaShell>(scene)) {
    ++o.targets;
    if (shell->isFilled ||
        shell->dropLetNumber >= shell->totalDropletsToDetect * shell->percentileToAchieve)
      o.won = true;
  }
  for (CandyMachine* machine : All<CandyMachine>(scene))
    if (machine->candyMoveCompleted) o.won = true;
}

}  // namespace

std::string LevelOutlook::Describe() const {
  return fmt::format("targets {}, won {}, moving {}, pouring {}, water {}, held water {}, actions {}", targets, won, moving, pouring, water,
                     heldWater, actions);
}

LevelOutlook JudgeLevel(Scene& scene) {
  LevelOutlook o;
  JudgeTargets(scene, o);
  JudgeLiquid(scene, o);
  JudgeSources(scene, o);
  JudgePieces(scene, o);
  JudgeDrivenPieces(scene, o);
  return o;
}

}  // namespace lumen
