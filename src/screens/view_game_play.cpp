/*
 * Runs the screen over a level, from the start that Show makes to a restart, quit or skip. Show
 * clears the skip and quit flags, schedules the skip offer and the button unlock, and lets ShowUI
 * redraw the cutter slots from the stored count. The exits set their flags on GameFlow, log the
 * event and then hand over to it for the scene change. isShowing is the shared state: ViewGameFail
 * judges a level only while it is true, and destruction during that time costs a life.
 */
#include "screens/view_game_play.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/timer.h"
#include "platform/prefs/prefs.h"
#include "platform/services/lives.h"
#include "platform/tween/tweens.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "puzzles/cutter_image_animate.h"
#include "screens/game_play_hud.h"
#include "persistence/coin_manager.h"
#include "puzzles/cutter.h"
#include "screens/active_scene.h"
#include "screens/view_game_over.h"
#include "services/ad_manager.h"
#include "services/analytics_events.h"
#include "services/analytics_manager.h"
#include "puzzles/sand_scroller.h"
#include "services/sound_manager.h"
#include "services/game_flow.h"

namespace lumen {

namespace {

// Where the skip button is parked, 500 units left of its resting place at {0, 0}.
constexpr Vector2 kSkipHidden{-500, 0};

// The transform is passed as the tween's target, which is how Tweens::Kill(skip) finds a slide
// that is running or still waiting.
Tween MoveAnchored(RectTransform* rt, Vector2 to, float duration) {
  return Tweens::To<Vector2>(rt, [rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); },
                             to, duration)
      .SetEase(Ease::Linear);
}

}  // namespace

void ViewGamePlay::LogLevel(const char* event) {
  AnalyticsManager* analytics = analytics_.get();
  GameFlow* flow = flow_.get();
  if (analytics && flow) analytics->LogLevelEvent(event, AnalyticsEvents::level_id, flow->currentLevel);
}

void ViewGamePlay::Awake() {
  instance = this;
  GamePlayHud::Attach(*this);
  UIView::Awake();
}

void ViewGamePlay::OnDestroy() {
  // The app is closing in the middle of a level: that level costs a life.
  if (isShowing) Instance<Lives>::Require().ConsumeLife();
  if (instance == this) instance = nullptr;
}

void ViewGamePlay::OnEnable() {
  if (CoinManager* coins = coins_.get())
    coinListener_ = coins->TotalCoinsChanged.AddListener(this, [this](int64_t v) { ChangeScore(v); });
}

void ViewGamePlay::OnDisable() {
  if (CoinManager* coins = coins_.get()) coins->TotalCoinsChanged.RemoveListener(coinListener_);
}

void ViewGamePlay::Show() {
  GameFlow* flow = flow_.get();
  isShowing = true;
  if (flow) {
    flow->IsLevelSkipped = false;
    flow->IsLevelQuit = false;
  }
  // Without a GameFlow the screen acts as level 1, so no skip button is offered.
  const int level = flow ? flow->currentLevel : 1;
  if (Text* label = levelNumber.get()) label->SetText("LEVEL " + std::to_string(level));
  if (RectTransform* skip = skipVideo.get()) {
    // A restart shows the screen again: the previous showing's slide-in must not fire early.
    Tweens::Kill(skip);
    skip->SetAnchoredPosition(kSkipHidden);
    // Level 4 is the first with an offer: the button waits 10 seconds, then slides in for one.
    if (level > 3) MoveAnchored(skip, {0, 0}, 1).SetDelay(kSkipOffer);
  }
  if (level == 1) LogEvent(AnalyticsEvents::first_level_start);
  LogLevel(AnalyticsEvents::level_start);
  Ref<ViewGamePlay> self(this);
  Timer::Schedule(this, 3, [self] {
    ViewGamePlay* v = self.get();
    if (!v) return;
    // Decided by the stored level, read when the three seconds are over, not by the level on
    // screen. While it is still 1 both buttons are made unusable.
    const bool canLeave = Prefs::GetInt(GameFlow::currentLevelPreference, 1) > 1;
    if (Button* h = v->home.get()) h->SetInteractable(canLeave);
    if (Button* r = v->restart.get()) r->SetInteractable(canLeave);
  });
  UIView::Show();
  ShowUI();
}

void ViewGamePlay::Hide() {
  isShowing = false;
  if (Text* label = levelNumber.get()) label->SetText("");
  UIView::Hide();
}

void ViewGamePlay::ShowUI() {
  // The stored count is the truth: opening the box game spends it, so slots lit by earlier
  // levels go dark again and the next cutter flies to the first free one.
  const int n = std::max(0, Prefs::GetInt(GameFlow::totalCutterDetectedPreference, 0));
  // With a count of 2, slots 0 and 1 light up and the rest go dark. The clamp to zero matters
  // because a negative count would become huge in the cast and light them all.
  for (size_t i = 0; i < filledCutters.size(); ++i)
    if (Image* img = filledCutters[i].get()) img->SetEnabled(i < static_cast<size_t>(n));
  // Flown copies rest over the slots they lit (or where they appeared, past the last slot);
  // the slots now show the count, so copies from earlier levels go.
  if (Transform* parent = content.get()) {
    GameObject* tpl = cutterObjectAnimate.get();
    // Goes from the last child down, so a removal cannot shift the ones still to visit. The
    // template is spared, as later copies need it.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
      GameObject* child = parent->GetChild(i)->gameObject();
      if (child != tpl && child->GetComponent<CutterImageAnimate>()) Destroy(child);
    }
  }
}

void ViewGamePlay::ChangeScore(int64_t currentScore) {
  if (Text* s = score.get()) s->SetText(std::to_string(currentScore));
}

void ViewGamePlay::ChangeScoreText(const std::string& total) {
  if (Text* s = score.get()) s->SetText(total);
}

void ViewGamePlay::CutterDetected(Transform*) {
  if (GameFlow* flow = flow_.get()) flow->CutterDetected();
}

// Also the path taken by Retry on the fail screen. The restart is logged before GameFlow reloads,
// while currentLevel still names this level.
void ViewGamePlay::ReloadGame() {
  GameFlow* flow = flow_.get();
  if (!flow) return;
  flow->Restarted = true;
  LogLevel(AnalyticsEvents::level_restart);
  LeaveMapView();
  if (SoundManager* s = sounds_.get()) s->PlayButtonSound(1);
  flow->ReloadGame();
}

void ViewGamePlay::HomeButton() {
  GameFlow* flow = flow_.get();
  if (!flow) return;
  flow->Restarted = false;
  flow->IsLevelQuit = true;
  if (AdManager* ads = ads_.get()) ads->HideBanner();
  LogLevel(AnalyticsEvents::level_quit);
  LeaveMapView();
  if (SoundManager* s = sounds_.get()) {
    s->PlayButtonSound(1);
    s->StopAllMusic();
    Ref<SoundManager> sounds(s);
    // The menu music starts just after everything was stopped. The callback holds a Ref to the
    // sound manager and does not touch this view.
    Timer::Schedule(this, 0.02f, [sounds] {
      if (SoundManager* later = sounds.get()) later->PlayMetaMusic(0.5f);
    });
  }
  flow->GoToHome(Prefs::GetInt(GameFlow::currentLevelPreference, 1));
}

void ViewGamePlay::SkipLevel() {
  AdManager* ads = ads_.get();
  if (!ads) return;
  // A loaded ad only decides the flag and the button's slide out; the ad is requested either way.
  if (ads->IsSkipLevelRewardedAdLoaded()) {
    if (GameFlow* flow = flow_.get()) flow->IsLevelSkipped = true;
    if (RectTransform* skip = skipVideo.get()) {
      // Stops a slide-in that is still waiting, which would otherwise pull the button back.
      Tweens::Kill(skip);
      MoveAnchored(skip, kSkipHidden, 1);
    }
  }
  ads->ShowSkipLevelRewardedAd(VideoRewardType::SkipVideo, this, [this] { SkipReward(); });
}

// Hide comes first and clears isShowing, so a skipped level cannot cost a life on destruction. The
// skip is logged before GameOver, which could change the level number that LogLevel reads.
void ViewGamePlay::SkipReward() {
  if (instance) instance->Hide();
  LogLevel(AnalyticsEvents::level_skip);
  if (GameFlow* flow = flow_.get()) flow->GameOver(0);
}

void ViewGamePlay::OnBack() {
  Hide();
  if (ViewGameOver::instance) ViewGameOver::instance->ShowAnimated(AnimationDirection::left);
}

LUMEN_COMPONENT(ViewGamePlay) {
  t.Base<UIView>();
  t.Field("levelNumber", &ViewGamePlay::levelNumber);
  t.Field("score", &ViewGamePlay::score);
  t.Field("filledCutters", &ViewGamePlay::filledCutters);
  t.Field("cutterObjectAnimate", &ViewGamePlay::cutterObjectAnimate);
  t.Field("content", &ViewGamePlay::content);
  t.Field("camera", &ViewGamePlay::camera);
  t.Field("home", &ViewGamePlay::home);
  t.Field("restart", &ViewGamePlay::restart);
  t.Field("skipVideo", &ViewGamePlay::skipVideo);
  // Callers using this name reach the text version; the number version serves the coin listener.
  t.Method("ChangeScore", &ViewGamePlay::ChangeScoreText);
  t.Method("ReloadGame", &ViewGamePlay::ReloadGame);
  t.Method("HomeButton", &ViewGamePlay::HomeButton);
  t.Method("SkipLevel", &ViewGamePlay::SkipLevel);
  t.Method("SkipReward", &ViewGamePlay::SkipReward);
  t.Method("OnBack", &ViewGamePlay::OnBack);
}

}  // namespace lumen
