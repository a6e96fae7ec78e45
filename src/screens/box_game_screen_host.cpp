/*
 * Passes the coin boxes' questions and notices on to the box game screen it was attached to. While
 * the screen reference is empty, requests are refused, lookups give null and notices do nothing.
 */
#include "screens/box_game_screen_host.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "puzzles/coin_animation.h"
#include "screens/view_box_game.h"
#include "services/scene_bindings.h"

namespace lumen {

BoxGameScreenHost* BoxGameScreenHost::Attach(ViewBoxGame& view) {
  auto* host = view.gameObject()->AddComponent<BoxGameScreenHost>();
  host->view_ = &view;
  BindInScene<BoxGameHost>(host);
  return host;
}

bool BoxGameScreenHost::RequestOpenBox() { return view_ && view_->RequestOpenBox(); }

// Without a screen both bounds are 1, which still forms a valid range.
int BoxGameScreenHost::MinPrize() const { return view_ ? view_->minValue : 1; }

int BoxGameScreenHost::MaxPrize() const { return view_ ? view_->maxValue : 1; }

CoinAnimation* BoxGameScreenHost::CoinBurst() const { return view_ ? view_->coinAnimation.get() : nullptr; }

Transform* BoxGameScreenHost::BurstLayer() const { return view_ ? view_->content.get() : nullptr; }

Transform* BoxGameScreenHost::CoinTotal() const { return view_ ? view_->totalCoinsPosition.get() : nullptr; }

void BoxGameScreenHost::AddTotalPrize(int coins) {
  if (view_) view_->AddTotalPrize(coins);
}

void BoxGameScreenHost::BoxSettled() {
  // Unlocks the next opening, which `RequestOpenBox` refuses while this flag is set.
  if (view_) view_->isAnimating = false;
}

void BoxGameScreenHost::BoxOpened() {
  // With three attempts, counts 1 and 2 return here and 3 shows the button.
  if (!view_ || view_->giftAttemptCount < view_->totalGiftAttempt) return;
  if (Button* next = view_->nextButton.get()) next->gameObject()->SetActive(true);
}

}  // namespace lumen
