#include "puzzles/tree.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "services/game_flow.h"
#include "services/scene_bindings.h"

namespace lumen {

void Tree::Awake() {
  for (auto& s : treeSprites)
    if (SpriteRenderer* r = s.get()) r->transform()->SetLocalScale({initialScale.x, initialScale.y, 0});
}

void Tree::DropDetected() {
  dropLetNumber += 1;
  float size = dropLetNumber / static_cast<float>(totalDropletsToDetect) * targetScale;
  if (size >= targetScale) {
    if (GameFlow* flow = Collaborator<GameFlow>(this)) flow->GameOver(2);
    size = targetScale;
  }
  GrowTree(size);
}

void Tree::GrowTree(float size) {
  // Only the parts' own growth restarts: stopping every tween of the game would freeze a cutter
  // in flight to its slot, or a screen half way through its slide.
  for (auto& s : treeSprites)
    if (SpriteRenderer* r = s.get()) {
      Tweens::Kill(r->transform());
      Tweens::Scale(r->transform(), size, 0.5f);
    }
}

void Tree::SetGameOverUI() {
  Player::SetGameOverUI();
  if (auto* r = gameObject()->GetComponent<SpriteRenderer>()) r->color = Color{1, 0, 0, 1};
}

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

}  // namespace lumen
