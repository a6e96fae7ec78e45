/*
 * Opens a box in stages: the host grants the opening, the cutter slides across, and a coroutine
 * then shows the prize, starts the coin burst and raises the label. The host hears BoxSettled when
 * the label has risen and BoxOpened when the coroutine ends. Reset puts the pieces back for
 * another opening.
 */
#include "puzzles/coin_box.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "puzzles/box_game_host.h"
#include "puzzles/coin_animation.h"
#include "services/scene_bindings.h"

namespace lumen {

void CoinBox::OpenBox() {
  BoxGameHost* host = Collaborator<BoxGameHost>(this);
  // This comes before anything moves, because a true answer has already used up one opening.
  if (!host || !host->RequestOpenBox()) return;
  Image* c = cutter.get();
  // The opening is already reserved, so a box without a cutter or end point skips the slide and
  // still pays.
  if (!c || !endposition) {
    StartCoroutine(OnCuttingComplete());
    return;
  }
  c->SetEnabled(true);
  Ref<CoinBox> self(this);
  Tweens::Move(c->transform(), endposition->position(), 0.75f).SetEase(Ease::InOutFlash).OnComplete([self] {
    if (CoinBox* box = self.get()) box->StartCoroutine(box->OnCuttingComplete());
  });
}

Routine CoinBox::OnCuttingComplete() {
  co_await WaitForSeconds(0.3f);
  if (Image* c = cutter.get()) c->SetEnabled(false);
  if (Image* l = lockButton.get()) l->SetEnabled(false);
  BoxGameHost* host = Collaborator<BoxGameHost>(this);
  const int lo = host ? host->MinPrize() : 1, hi = host ? host->MaxPrize() : 1;
  // The upper bound is excluded: 2 and 6 give 10, 15, 20 or 25 coins. An empty range such as 3 and
  // 3 gives 15.
  const int prize = (hi > lo ? Random::Range(lo, hi) : lo) * 5;
  if (Text* t = coinAmount.get()) t->SetText("+" + std::to_string(prize));
  if (CoinAnimation* tpl = host ? host->CoinBurst() : nullptr) {
    GameObject* burst = Instantiate(tpl->gameObject(), host->BurstLayer());
    if (burst) {
      // Placed before AnimateCoin runs, since that reads world positions for its tween goals.
      burst->transform()->SetPosition(transform()->position());
      burst->SetActive(true);
      if (auto* anim = burst->GetComponent<CoinAnimation>()) anim->AnimateCoin(prize);
    }
  }
  if (CanvasGroup* label = coinAmountUI.get()) {
    label->gameObject()->SetActive(true);
    label->alpha = 1;
    Transform* lt = label->transform();
    Ref<CoinBox> self(this);
    // The goal is relative to the present height, so Reset has to bring the label down or the next
    // rise would start higher.
    Tweens::MoveY(lt, lt->position().y + labelRise, 0.5f).OnComplete([self] {
      if (BoxGameHost* h = Collaborator<BoxGameHost>(self.get())) h->BoxSettled();
    });
  } else if (host) {
    // No label means no tween to wait for, so the box settles at once.
    host->BoxSettled();
  }
  if (Image* b = boxImage.get()) b->SetEnabled(true);
  // With a label this comes before BoxSettled, as the rise is still running.
  if (host) host->BoxOpened();
}

void CoinBox::Reset() {
  if (Image* l = lockButton.get()) l->SetEnabled(true);
  if (Image* b = boxImage.get()) b->SetEnabled(false);
  if (CanvasGroup* label = coinAmountUI.get()) {
    if (basePosition) label->transform()->SetPosition(basePosition->position());
    label->alpha = 0;
  }
  if (Image* c = cutter.get())
    if (cutterBasePosition) c->transform()->SetPosition(cutterBasePosition->position());
}

LUMEN_COMPONENT(CoinBox) {
  t.Base<Behaviour>();
  t.Field("lockButton", &CoinBox::lockButton);
  t.Field("coinAmount", &CoinBox::coinAmount);
  t.Field("coinAmountUI", &CoinBox::coinAmountUI);
  t.Field("boxImage", &CoinBox::boxImage);
  t.Field("cutter", &CoinBox::cutter);
  t.Field("endposition", &CoinBox::endposition);
  t.Field("cutterBasePosition", &CoinBox::cutterBasePosition);
  t.Field("basePosition", &CoinBox::basePosition);
  t.Field("labelRise", &CoinBox::labelRise);
  t.Method("OpenBox", &CoinBox::OpenBox);
}

}  // namespace lumen
