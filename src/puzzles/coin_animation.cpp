/*
 * Flies the coins of a burst in two legs and pays the prize when the burst object is destroyed.
 * AnimateCoin starts the first leg, whose end calls FlyToTotal for that coin; the end of the
 * second calls Arrived. The last arrival copies `pending_` to `amount` and destroys the object,
 * and OnDestroy credits it.
 */
#include "puzzles/coin_animation.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/image.h"
#include "puzzles/box_game_host.h"
#include "services/scene_bindings.h"
#include "persistence/coin_manager.h"

namespace lumen {

void CoinAnimation::AnimateCoin(int prize) {
  pending_ = prize;
  started_ = true;
  Ref<CoinAnimation> self(this);
  for (size_t i = 0; i < coinList.size(); ++i) {
    Transform* coin = coinList[i].get();
    if (!coin) continue;
    if (Image* img = coin->GetComponent<Image>()) img->SetEnabled(true);
    // A coin without a spot tweens to where it already is, so its completion still leads on to the
    // second leg.
    Transform* spot = i < positionList.size() ? positionList[i].get() : nullptr;
    const Vector3 to = spot ? spot->position() : coin->position();
    Tweens::Move(coin, to, Random::Range(0.3f, 0.5f)).OnComplete([self, i] {
      if (CoinAnimation* a = self.get()) a->FlyToTotal(i);
    });
  }
}

void CoinAnimation::FlyToTotal(size_t i) {
  Transform* coin = coinList[i].get();
  if (!coin) return;
  BoxGameHost* host = Collaborator<BoxGameHost>(this);
  Transform* total = host ? host->CoinTotal() : nullptr;
  // Without a total the coin stays in place but is still counted by Arrived.
  const Vector3 to = total ? total->position() : coin->position();
  Ref<CoinAnimation> self(this);
  Tweens::Move(coin, to, Random::Range(1.0f, 1.2f)).SetEase(easeType).SetDelay(0.1f).OnComplete([self, i] {
    if (CoinAnimation* a = self.get()) a->Arrived(i);
  });
}

void CoinAnimation::Arrived(size_t i) {
  totalComplete += 1;
  if (Transform* coin = coinList[i].get())
    if (Image* img = coin->GetComponent<Image>()) img->SetEnabled(false);
  // With five coins the fifth arrival passes this test; until then `amount` stays 0.
  if (totalComplete >= static_cast<int>(coinList.size())) {
    amount = pending_;
    Destroy(gameObject());
  }
}

void CoinAnimation::OnDestroy() {
  // The template itself never bursts; only a started copy pays.
  if (!started_) return;
  // The prize goes both to the screen's total and to the CoinManager, each if it is bound.
  if (BoxGameHost* host = Collaborator<BoxGameHost>(this)) host->AddTotalPrize(amount);
  if (CoinManager* coins = Collaborator<CoinManager>(this)) coins->AddScore(amount);
}

LUMEN_COMPONENT(CoinAnimation) {
  t.Base<Behaviour>();
  t.Field("coinList", &CoinAnimation::coinList);
  t.Field("positionList", &CoinAnimation::positionList);
  t.Field("easeType", &CoinAnimation::easeType);
}

}  // namespace lumen
