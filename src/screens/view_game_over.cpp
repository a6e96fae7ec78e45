/*
 * Runs the level complete screen from Show, through the reward flights, to one of three exits.
 * Show opens a save transaction, clears the paid flags and gives the showing a new number; a tap
 * then starts the bear and gem flights, whose landings pay the star and gems. Home, next and
 * restart all pass through BeginLeave, which pays whatever is still owed and closes the
 * transaction before Hide rolls a new reward. A pause or destruction settles the same debt, and
 * the flags keep each reward to one payment per showing.
 */
#include "screens/view_game_over.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/timer.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "persistence/coin_manager.h"
#include "persistence/game_data.h"
#include "puzzles/candy_machine.h"
#include "persistence/player_counter.h"
#include "puzzles/player.h"
#include "screens/active_scene.h"
#include "screens/view_box_game.h"
#include "screens/view_game_play.h"
#include "screens/view_main_menu.h"
#include "services/ad_manager.h"
#include "services/analytics_events.h"
#include "services/analytics_manager.h"
#include "services/cross_promotion.h"
#include "services/game_flow.h"
#include "services/sound_manager.h"

namespace lumen {

namespace {

/// The layer the levels' own in-world interface is drawn on.
constexpr int kUILayer = 5;

// Changes only the alpha and leaves the colour alone. The lambdas use the raw pointer, so callers
// check for null first.
Tween Fade(Image* image, float alpha, float duration) {
  return Tweens::To<float>(image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, alpha,
                           duration);
}

void SetAlpha(Image* image, float a) {
  if (image) image->color.a = a;
}

void SetActive(const Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.get()) g->SetActive(on);
}

// Copies the world position; if either end is missing, the object stays where it is.
void MoveTo(const Ref<Transform>& what, const Ref<Transform>& where) {
  if (what && where) what->SetPosition(where->position());
}

}  // namespace

void ViewGameOver::Awake() {
  instance = this;
  UIView::Awake();
  MoveToBasePosition();
}

void ViewGameOver::OnDestroy() {
  if (levelWon_) BeginLeave();  // quitting on this screen still pays the level won
  if (instance == this) instance = nullptr;
}

void ViewGameOver::ShowCrossPromotion() {
  GameObject* panel = crossPromotion.get();
  if (CrossPromotion* promo = panel ? panel->GetComponent<CrossPromotion>() : nullptr) promo->Show();
}

// Every few level ends the ad manager gives the cross promotion its turn.
void ViewGameOver::OnEnable() {
  if (AdManager* ads = ads_.get())
    crossPromotionListener_ = ads->CrossPromotionDue.AddListener(this, [this] { ShowCrossPromotion(); });
}

void ViewGameOver::OnDisable() {
  if (AdManager* ads = ads_.get()) ads->CrossPromotionDue.RemoveListener(crossPromotionListener_);
}

// On this screen currentLevel already names the level to play next, so 8 means that 7 was
// finished. A value of 1 means the count has wrapped round, and the finished level was maxLevel.
int ViewGameOver::FinishedLevel() const {
  GameFlow* flow = flow_.get();
  if (!flow) return 0;
  return flow->currentLevel == 1 ? flow->maxLevel : flow->currentLevel - 1;
}

// Places the widgets and also rolls a new reward. Show calls PlaceAtBase alone, because a second
// roll there would change the amount already written on the label.
void ViewGameOver::MoveToBasePosition() {
  PlaceAtBase();
  // A draw of 10 gives 50 gems, or 150 when event_offer is 1.
  gemsReward = 5 * Random::Range(9, 15);
  if (Prefs::GetInt("event_offer", 0) == 1) gemsReward *= 3;
  if (Text* t = gemsTxt.get()) {
    t->SetText(std::to_string(gemsReward));
    t->gameObject()->SetActive(true);
  }
}

// Undoes what the last flights left behind: the shrunken bear, the moved icons and the alpha faded
// to 0. Anchors are optional, and a widget without one keeps its position.
void ViewGameOver::PlaceAtBase() {
  MoveTo(homeButton, homeButtonBasePosition);
  if (Button* next = nextButton.get())
    if (nextButtonBasePosition) next->transform()->SetPosition(nextButtonBasePosition->position());
  MoveTo(reviveButton, reviveButtonBasePosition);
  if (Image* bear = bearImage.get()) {
    bear->transform()->SetLocalScale({baseScale, baseScale, 0});
    if (bearStartPos) bear->transform()->SetPosition(bearStartPos->position());
    SetAlpha(bear, 1);
  }
  if (Image* gem = gemsIcon.get()) {
    gem->transform()->SetLocalScale({1, 1, 0});
    if (gemsStartPos) gem->transform()->SetPosition(gemsStartPos->position());
    SetAlpha(gem, 1);
  }
}

void ViewGameOver::OnApplicationPause(bool paused) {
  // A paused app may be killed without another frame: the level won is paid and saved now, and
  // the screen carries on without paying twice.
  if (!paused || !levelWon_) return;
  // Both calls set their paid flags, so flights that land later and BeginLeave find nothing left
  // to pay. Emptying levelWon_ then makes a second pause return at the check above.
  PayStar();
  PayGems(gemsReward);
  levelWon_.reset();
}

void ViewGameOver::Show() {
  const int n = FinishedLevel();
  if (Text* s = stars.get()) s->SetText(std::to_string(Prefs::GetInt(GameData::kStarsKey, GameData::kStarsDefaultOnLevelComplete)));
  SetActive(tapToContinue, true);
  if (Behaviour* p = bearParticle.get()) {
    p->gameObject()->SetActive(true);
    CallNamed(p, "Play");
  }
  // The number goes up before the flags are cleared, so callbacks from an earlier showing no
  // longer match and cannot use the fresh flags.
  ++showing_;
  starPaid_ = gemsPaid_ = leaving_ = false;
  levelWon_.emplace();
  if (Camera* main = Camera::main()) {
    // Saved only when nothing is held yet. If Show ran twice without a Hide, the second run would
    // otherwise store the reduced mask, and Hide could not bring the layer back.
    if (!savedCullingMask_) savedCullingMask_ = main->cullingMask;
    // Clears bit 5, whose value is 32: a mask of 255 becomes 223, and the other layers are still
    // drawn.
    main->cullingMask &= ~(1 << kUILayer);
  }
  // With neither key stored the defaults are 1 and 0, so the gem counters stay hidden until the
  // lock key is set to 1.
  const bool festivalShown = Prefs::GetInt("diwali_event_start", 1) == 1 && Prefs::GetInt("diwali_event_lock", 0) == 1;
  if (festivalShown)
    if (Text* g = gems.get()) g->SetText(std::to_string(Prefs::GetInt("gems", 0)));
  SetActive(hudGems, festivalShown);
  SetActive(centerGems, festivalShown);
  SetUI();
  LeaveMapView();
  if (Text* label = levelNumber.get()) label->SetText("Level " + std::to_string(n) + " Completed");
  UIView::Show();
  // The anchors are widgets, placed by the layout that Show has just run; at creation and while
  // hidden there was none, so the moving parts take their start places again here.
  PlaceAtBase();
  Animate();
  if (AnalyticsManager* a = analytics_.get()) a->LogLevelEvent(AnalyticsEvents::level_end, AnalyticsEvents::level_id, n);
  switch (n) {
    case 1: LogEvent(AnalyticsEvents::first_level_end); break;
    case 5: LogEvent(AnalyticsEvents::first_5_levels_completed); break;
    case 10: LogEvent(AnalyticsEvents::first_10_levels_completed); break;
    case 25: LogEvent(AnalyticsEvents::first_25_levels_completed); break;
    default: break;
  }
  // The label names this level's candy coins only; a level without a machine pays none.
  std::string paid;
  if (CandyMachine* candy = FindInActiveScene<CandyMachine>(); candy && coins_) {
    coins_->AddScore(candy->candyMachineScore);
    paid = "+" + std::to_string(candy->candyMachineScore);
  }
  // An empty text also wipes the amount an earlier level left on the label.
  if (Text* c = currentLevelScore.get()) c->SetText(paid);
}

// Slides the home button in, and only on its arrival grows the bear and plays the reward sound.
// Without the button or its target position neither of those happens.
void ViewGameOver::Animate() {
  Transform* home = homeButton.get();
  if (!home || !homeButtonTargetPosition) return;
  Ref<ViewGameOver> self(this);
  Tweens::Move(home, homeButtonTargetPosition->position(), moveSpeed).SetEase(moveEaseType).OnComplete([self] {
    ViewGameOver* v = self.get();
    if (!v) return;
    if (Image* bear = v->bearImage.get()) Tweens::Scale(bear->transform(), v->targetScale, v->scaleSpeed).SetEase(v->scaleEaseType);
    if (SoundManager* s = v->sounds_.get()) s->PlayBearRewardSound(1);
  });
}

void ViewGameOver::Hide() {
  // ViewGameFail watches no level while this flag is set, so clearing it lets the next level be
  // judged.
  if (GameFlow* flow = flow_.get()) flow->isGameOver = false;
  // The main camera lives in the main scene, which stays: the next scene's interface is drawn.
  if (savedCullingMask_) {
    if (Camera* main = Camera::main()) main->cullingMask = *savedCullingMask_;
    savedCullingMask_.reset();
  }
  UIView::Hide();
  // This replaces gemsReward, so the exits call BeginLeave first to pay the amount that was on
  // show.
  MoveToBasePosition();
  // The video bonus belongs to the showing it was watched on.
  SetActive(RewardedPopup, false);
}

void ViewGameOver::SetUI() {
  if (Button* b = openBoxButton.get()) b->gameObject()->SetActive(false);
  if (Button* b = nextButton.get()) b->gameObject()->SetActive(true);
}

void ViewGameOver::TapToContinueClicked() {
  SetActive(tapToContinue, false);
  if (Behaviour* p = bearParticle.get()) {
    CallNamed(p, "Stop");
    p->gameObject()->SetActive(false);
  }
  if (SoundManager* s = sounds_.get()) s->PlayBearCollectSound(1);
  if (AdManager* ads = ads_.get()) ads->HideBanner();
  if (SoundManager* s = sounds_.get()) s->PlayButtonSound(1);
  PlayBearAnim();
  Ref<ViewGameOver> self(this);
  // The gem flight starts half a second after the bear's and takes 0.8 seconds, so it lands at
  // about 1.3 seconds. The bear lands at 1 second and goes home at 2, which leaves the gems time
  // to arrive.
  Timer::Schedule(this, 0.5f, [self] {
    if (auto* v = self.get()) v->PlayGemsAnim();
  });
}

void ViewGameOver::PlayBearAnim() {
  Image* bear = bearImage.get();
  if (!bear) return;
  Tweens::Scale(bear->transform(), 0.15f, 0.7f).SetEase(Ease::InBack);
  Fade(bear, 0, 0.2f).SetDelay(1);
  // Without an end position there is no flight and no automatic return; the star is then paid by
  // an exit button, a pause or destruction.
  if (!bearEndPos) return;
  Ref<ViewGameOver> self(this);
  const uint64_t showing = showing_;
  Tweens::Move(bear->transform(), bearEndPos->position(), 1).SetEase(Ease::InBack).OnComplete([self, showing] {
    ViewGameOver* v = self.get();
    // The number rejects a flight from an earlier showing. Between a leave and the next Show it
    // still matches, and there starPaid_ and leaving_ stop a second star and a second return.
    if (!v || v->showing_ != showing) return;
    v->PayStar();
    Timer::Schedule(v, 1, [self, showing] {
      if (auto* view = self.get(); view && view->showing_ == showing) view->OnHomeButtonTapped();
    });
  });
}

void ViewGameOver::PlayGemsAnim() {
  // While the festival is locked the gem icon does not fly; PayGems makes its own check when the
  // screen is left.
  if (Prefs::GetInt("diwali_event_lock", 0) != 1) return;
  if (Text* t = gemsTxt.get()) t->gameObject()->SetActive(false);
  Image* gem = gemsIcon.get();
  if (!gem) return;
  Fade(gem, 0, 0.2f).SetDelay(1);
  // Copied now, because Hide may roll a new gemsReward while the gem is in the air.
  const int reward = gemsReward;
  Ref<ViewGameOver> self(this);
  const uint64_t showing = showing_;
  // Without an end position the gem tweens to where it already is, so the completion callback
  // still pays after 0.8 seconds.
  Vector3 end = gemsEndPos ? gemsEndPos->position() : gem->transform()->position();
  Tweens::Move(gem->transform(), end, 0.8f).SetEase(Ease::InBack).OnComplete([self, showing, reward] {
    if (ViewGameOver* v = self.get(); v && v->showing_ == showing) v->PayGems(reward);
  });
}

// Pays the star once per showing, whether the call comes from the flight, a pause or a leave. The
// flag starts out true, so nothing can be paid before the first Show.
void ViewGameOver::PayStar() {
  if (starPaid_) return;
  starPaid_ = true;
  Prefs::SetInt(GameData::kStarsKey,
               AddToCounter(Prefs::GetInt(GameData::kStarsKey, GameData::kStarsDefaultOnLevelComplete), GameData::kLevelStars));
  if (Text* s = stars.get()) s->SetText(std::to_string(Prefs::GetInt(GameData::kStarsKey, GameData::kStarsDefaultOnLevelComplete)));
}

void ViewGameOver::PayGems(int reward) {
  if (gemsPaid_) return;
  // Set before the festival check, so a showing that earned no gems stays settled even if the
  // festival keys change while it is open.
  gemsPaid_ = true;
  // Festival gems are earned only by levels played while the festival runs.
  if (Prefs::GetInt("diwali_event_lock", 0) != 1 || Prefs::GetInt("diwali_event_start", 1) != 1) return;
  Prefs::SetInt("gems", AddToCounter(Prefs::GetInt("gems", 0), reward));
  if (Text* g = gems.get()) g->SetText(std::to_string(Prefs::GetInt("gems", 0)));
}

// The gate for every exit: the first caller gets true and must go on to Hide, later ones get false
// and do nothing. The transaction is emptied last so that both payments fall inside it.
bool ViewGameOver::BeginLeave() {
  if (leaving_) return false;
  leaving_ = true;
  PayStar();
  PayGems(gemsReward);  // before Hide rolls the next showing's reward
  levelWon_.reset();
  return true;
}

// Called by the button and also by the timer one second after the bear lands. Whichever comes
// first leaves, and the other stops at BeginLeave.
void ViewGameOver::OnHomeButtonTapped() {
  if (!BeginLeave()) return;
  const int n = FinishedLevel();
  Hide();
  if (AdManager* ads = ads_.get()) ads->HideBanner();
  if (SoundManager* s = sounds_.get()) {
    s->PlayButtonSound(1);
    s->StopAllMusic();
    s->PlayMetaMusic(0.5f);
  }
  if (GameFlow* flow = flow_.get()) flow->GoToHome(n);
}

void ViewGameOver::NextLevel() {
  if (!BeginLeave()) return;
  Hide();
  if (ViewMainMenu::instance) ViewMainMenu::instance->LoadLevel();
}

void ViewGameOver::DoubleCoinClicked() {
  if (AdManager* ads = ads_.get()) ads->ShowRewardedAd(VideoRewardType::DoubleCoin, this, [this] { AddBonusCoin(); });
}

void ViewGameOver::OpenBoxClicked() {
  if (ViewBoxGame::instance) ViewBoxGame::instance->Show();
  // ViewGamePlay::ShowUI reads this count, so the cutter slots are dark when the next level
  // starts.
  Prefs::SetInt(GameFlow::totalCutterDetectedPreference, 0);
}

void ViewGameOver::OnRestartButtonTapped() {
  if (!BeginLeave()) return;
  Hide();
  if (ViewGamePlay::instance) ViewGamePlay::instance->ShowAnimated(AnimationDirection::left);
  if (SoundManager* s = sounds_.get()) s->PlayButtonSound(1);
}

// Can also be called by its registered name, so it checks for itself that the ad manager's current
// reward is DoubleCoin before it pays.
void ViewGameOver::AddBonusCoin() {
  AdManager* ads = ads_.get();
  if (!ads || ads->rewardType != VideoRewardType::DoubleCoin) return;
  if (CoinManager* coins = coins_.get()) coins->AddScore(kBonusCoins);
  SetActive(RewardedPopup, true);
}

void ViewGameOver::ChangeScore(int64_t currentScore) { ChangeScoreText(std::to_string(currentScore)); }

// Updates the total and, when the active scene has a candy machine, that level's own amount.
// Without a machine the second label keeps its text.
void ViewGameOver::ChangeScoreText(const std::string& total) {
  if (Text* s = score.get()) s->SetText(total);
  if (CandyMachine* candy = FindInActiveScene<CandyMachine>())
    if (Text* c = currentLevelScore.get()) c->SetText("+" + std::to_string(candy->candyMachineScore));
}

// Binds text names to members. A name is a plain string, so renaming a member in C++ does not
// change it, and bearParticle shows that methods can be called by such names.
LUMEN_COMPONENT(ViewGameOver) {
  t.Base<UIView>();
  t.Field("stars", &ViewGameOver::stars);
  t.Field("gems", &ViewGameOver::gems);
  t.Field("gemsTxt", &ViewGameOver::gemsTxt);
  t.Field("levelNumber", &ViewGameOver::levelNumber);
  t.Field("score", &ViewGameOver::score);
  t.Field("currentLevelScore", &ViewGameOver::currentLevelScore);
  t.Field("nextButton", &ViewGameOver::nextButton);
  t.Field("openBoxButton", &ViewGameOver::openBoxButton);
  t.Field("hudGems", &ViewGameOver::hudGems);
  t.Field("centerGems", &ViewGameOver::centerGems);
  t.Field("tapToContinue", &ViewGameOver::tapToContinue);
  t.Field("RewardedPopup", &ViewGameOver::RewardedPopup);
  t.Field("crossPromotion", &ViewGameOver::crossPromotion);
  t.Field("bearImage", &ViewGameOver::bearImage);
  t.Field("gemsIcon", &ViewGameOver::gemsIcon);
  t.Field("bearParticle", &ViewGameOver::bearParticle);
  t.Field("homeButton", &ViewGameOver::homeButton);
  t.Field("reviveButton", &ViewGameOver::reviveButton);
  t.Field("homeButtonBasePosition", &ViewGameOver::homeButtonBasePosition);
  t.Field("nextButtonBasePosition", &ViewGameOver::nextButtonBasePosition);
  t.Field("reviveButtonBasePosition", &ViewGameOver::reviveButtonBasePosition);
  t.Field("homeButtonTargetPosition", &ViewGameOver::homeButtonTargetPosition);
  t.Field("nextButtonTargetPosition", &ViewGameOver::nextButtonTargetPosition);
  t.Field("reviveButtonTargetPosition", &ViewGameOver::reviveButtonTargetPosition);
  t.Field("bearStartPos", &ViewGameOver::bearStartPos);
  t.Field("bearEndPos", &ViewGameOver::bearEndPos);
  t.Field("gemsStartPos", &ViewGameOver::gemsStartPos);
  t.Field("gemsEndPos", &ViewGameOver::gemsEndPos);
  t.Field("moveEaseType", &ViewGameOver::moveEaseType);
  t.Field("moveSpeed", &ViewGameOver::moveSpeed);
  t.Field("moveDelay", &ViewGameOver::moveDelay);
  t.Field("baseScale", &ViewGameOver::baseScale);
  t.Field("targetScale", &ViewGameOver::targetScale);
  t.Field("scaleSpeed", &ViewGameOver::scaleSpeed);
  t.Field("scaleEaseType", &ViewGameOver::scaleEaseType);
  t.Method("TapToContinueClicked", &ViewGameOver::TapToContinueClicked);
  t.Method("OnHomeButtonTapped", &ViewGameOver::OnHomeButtonTapped);
  t.Method("NextLevel", &ViewGameOver::NextLevel);
  t.Method("DoubleCoinClicked", &ViewGameOver::DoubleCoinClicked);
  t.Method("OpenBoxClicked", &ViewGameOver::OpenBoxClicked);
  t.Method("OnRestartButtonTapped", &ViewGameOver::OnRestartButtonTapped);
  t.Method("AddBonusCoin", &ViewGameOver::AddBonusCoin);
  // The registered ChangeScore is the version that takes text, not the C++ method of the same
  // name, which takes a number.
  t.Method("ChangeScore", &ViewGameOver::ChangeScoreText);
}

}  // namespace lumen
