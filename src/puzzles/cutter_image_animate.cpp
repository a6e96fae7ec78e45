/*
 * Counts a collected cutter and flies its picture to a HUD slot. Awake shows the picture and runs
 * GetData, which reports the cutter to GameFlow and turns the total into a slot; Animate tweens
 * there and then switches on the slot's own image.
 */
#include "puzzles/cutter_image_animate.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/image.h"
#include "puzzles/level_hud.h"
#include "services/game_flow.h"
#include "services/scene_bindings.h"

namespace lumen {

void CutterImageAnimate::Awake() {
  if (auto* img = gameObject()->GetComponent<Image>()) img->SetEnabled(true);
  GetData();
}

void CutterImageAnimate::GetData() {
  LevelHud* hud = Collaborator<LevelHud>(this);
  if (!hud) return;
  // The screen's template itself is never counted: only copies are made active.
  if (!gameObject()->activeInHierarchy() && gameObject() == hud->CutterPicture()) return;
  GameFlow* flow = Collaborator<GameFlow>(this);
  if (flow) flow->CutterDetected();
  const int n = flow ? flow->CollectedCutters() : 0;
  // The total is read after CutterDetected and slots start at 0, so n = 3 flies to slot 2. Without
  // a GameFlow n is 0 and nothing flies.
  if (n >= 1) Animate(hud->CutterSlot(static_cast<size_t>(n - 1)));
}

void CutterImageAnimate::Animate(Image* image) {
  if (!image || !Collaborator<LevelHud>(this)) return;
  Ref<Image> slot(image);
  Tweens::Move(transform(), image->transform()->position(), 1).SetEase(easeType).SetDelay(0.35f).OnComplete([slot] {
    if (Image* i = slot.get()) i->SetEnabled(true);
  });
}

LUMEN_COMPONENT(CutterImageAnimate) {
  t.Base<Behaviour>();
  t.Field("easeType", &CutterImageAnimate::easeType);
  t.Method("GetData", &CutterImageAnimate::GetData);
}

}  // namespace lumen
