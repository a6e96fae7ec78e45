/*
 * Runs the box game: grants a limited number of openings, adds up the prizes and displays the
 * wallet's balance. A box asks through `RequestOpenBox`, which uses up an attempt and locks
 * further openings; the host attached in `Awake` releases the lock and reveals the next button
 * after the last attempt. `Show` starts a new round.
 */
#include "screens/view_box_game.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "puzzles/coin_animation.h"
#include "puzzles/coin_box.h"
#include "screens/box_game_screen_host.h"
#include "screens/view_game_over.h"
#include "screens/view_main_menu.h"
#include "persistence/coin_manager.h"
#include "services/game_flow.h"

namespace lumen {

void ViewBoxGame::Awake() {
  UIView::Awake();
  instance = this;
  BoxGameScreenHost::Attach(*this);
  if (Button* b = nextButton.get()) b->gameObject()->SetActive(false);
}

void ViewBoxGame::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ViewBoxGame::OnEnable() { StartCoroutine(ListenToWallet()); }

Routine ViewBoxGame::ListenToWallet() {
  co_await WaitForSeconds(0.02f);
  CoinManager* coins = coins_.get();
  if (!coins) co_return;
  coinListener_ = coins->TotalCoinsChanged.AddListener(this, [this](int64_t v) { ChangeScore(v); });
  // Writes the present balance now instead of waiting for the first change.
  ChangeScore(coins->GetScore());
}

void ViewBoxGame::OnDisable() {
  if (CoinManager* coins = coins_.get()) coins->TotalCoinsChanged.RemoveListener(coinListener_);
}

void ViewBoxGame::Show() {
  // The counter and the preference change before the `SetUI` calls, so those screens refresh
  // against the new state.
  if (GameFlow* flow = flow_.get()) flow->cutterCounter = 0;
  Prefs::SetString(GameFlow::openBoxPreference, "false");
  if (ViewMainMenu::instance) ViewMainMenu::instance->SetUI();
  if (ViewGameOver::instance) ViewGameOver::instance->SetUI();
  totalScore = 0;
  if (Text* t = totalScoreText.get()) t->SetText("0");
  Reset();
  UIView::Show();
}

void ViewBoxGame::ShowAnimated(AnimationDirection sourceDirection) {
  // `Show` clears the total only after the slide time; without this the old total would be visible
  // during the slide.
  totalScore = 0;
  if (Text* t = totalScoreText.get()) t->SetText("0");
  UIView::ShowAnimated(sourceDirection);
}

void ViewBoxGame::Reset() {
  if (Button* b = nextButton.get()) b->gameObject()->SetActive(false);
  giftAttemptCount = 0;
  for (auto& g : giftImage)
    if (Image* img = g.get()) img->SetEnabled(true);
  for (auto& box : coinbox)
    if (CoinBox* b = box.get()) b->Reset();
}

bool ViewBoxGame::RequestOpenBox() {
  // With three attempts, counts 0 to 2 may pass and 3 is refused, as is a request while a box is
  // still animating.
  if (giftAttemptCount >= totalGiftAttempt || isAnimating) return false;
  // Uses the count before it grows, so the first opening turns off image 0. With fewer images than
  // attempts, the later openings change no image.
  if (static_cast<size_t>(giftAttemptCount) < giftImage.size())
    if (Image* img = giftImage[static_cast<size_t>(giftAttemptCount)].get()) img->SetEnabled(false);
  isAnimating = true;
  giftAttemptCount += 1;
  return true;
}

void ViewBoxGame::AddTotalPrize(int score) {
  totalScore += score;
  // The flow gets this prize alone, not the sum: prizes of 5 and 10 pass on 5 and then 10, while
  // the text ends at 15.
  if (GameFlow* flow = flow_.get()) flow->AddScore(score);
  if (Text* t = totalScoreText.get()) t->SetText(std::to_string(totalScore));
}

void ViewBoxGame::ChangeScore(int64_t score) {
  if (Text* t = totalScoreHUDText.get()) t->SetText(std::to_string(score));
}

LUMEN_COMPONENT(ViewBoxGame) {
  t.Base<UIView>();
  t.Field("totalScoreText", &ViewBoxGame::totalScoreText);
  t.Field("totalScoreHUDText", &ViewBoxGame::totalScoreHUDText);
  t.Field("totalCoinsPosition", &ViewBoxGame::totalCoinsPosition);
  t.Field("content", &ViewBoxGame::content);
  t.Field("coinAnimation", &ViewBoxGame::coinAnimation);
  t.Field("minValue", &ViewBoxGame::minValue);
  t.Field("maxValue", &ViewBoxGame::maxValue);
  t.Field("giftAttemptCount", &ViewBoxGame::giftAttemptCount);
  t.Field("totalGiftAttempt", &ViewBoxGame::totalGiftAttempt);
  t.Field("totalScore", &ViewBoxGame::totalScore);
  t.Field("giftImage", &ViewBoxGame::giftImage);
  t.Field("nextButton", &ViewBoxGame::nextButton);
  t.Field("coinbox", &ViewBoxGame::coinbox);
  t.Method("NextButtonClicked", &ViewBoxGame::NextButtonClicked);
}

}  // namespace lumen
