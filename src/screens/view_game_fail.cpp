/*
 * Judges the running level at intervals and opens the fail screen once it has stayed unwinnable
 * long enough. Update takes the level from WatchedLevel, asks JudgeLevel for a verdict and adds
 * the lost time up in lostFor_, which a single winnable verdict sets back to zero. Fail then hides
 * the hints and shows the screen, and while isVisible is set WatchedLevel returns null, so no
 * verdicts are made. Retry hides the screen before it asks ViewGamePlay to reload.
 */
#include "screens/view_game_fail.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "puzzles/level_outlook.h"
#include "puzzles/tutorial_manager.h"
#include "screens/view_game_play.h"
#include "services/game_flow.h"

namespace lumen {

namespace {

// Pointers at a step the player can no longer take.
void HideHints(Scene& level) {
  for (GameObject* root : level.GetRootGameObjects()) {
    for (TutorialManager* t : root->GetComponentsInChildren<TutorialManager>(true)) t->HideUI();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      // A match is switched off and its children are not walked.
      if (go->name == "Hint" || go->name == "DigHint") {
        go->SetActive(false);
        continue;
      }
      for (int i = 0, n = go->transform()->childCount(); i < n; ++i)
        stack.push_back(go->transform()->GetChild(i)->gameObject());
    }
  }
}

}  // namespace

void ViewGameFail::Awake() {
  instance = this;
  UIView::Awake();
}

void ViewGameFail::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// The level in play, while it is still undecided: not won, not being left, its screen up.
Scene* ViewGameFail::WatchedLevel() const {
  GameFlow* flow = flow_.get();
  ViewGamePlay* hud = ViewGamePlay::instance;
  if (isVisible || !flow || flow->isGameOver || flow->LeavingLevel() || flow->ChangingScene()) return nullptr;
  if (!hud || !hud->IsShowing()) return nullptr;
  Scene* active = Scenes().GetActiveScene();
  if (!active || GameFlow::LevelNumberOf(active->name()) <= 0) return nullptr;
  return active;
}

void ViewGameFail::Update() {
  Scene* level = WatchedLevel();
  // No level or a new scene handle clears both timers, so time counted against one level cannot
  // fail the next.
  if (!level || level->handle() != watchedScene_) {
    watchedScene_ = level ? level->handle() : 0;
    sinceJudged_ = lostFor_ = 0;
    return;
  }
  sinceJudged_ += Time::deltaTime();
  if (sinceJudged_ < kJudgeEvery) return;
  const float elapsed = sinceJudged_;
  sinceJudged_ = 0;
  const LevelOutlook outlook = JudgeLevel(*level);
  if (outlook.CanStillBeWon()) {
    lostFor_ = 0;
    return;
  }
  // With verdicts exactly 0.25 seconds apart, the fourth losing one in a row brings this to 1.0
  // and fails the level.
  lostFor_ += elapsed;
  if (lostFor_ < kSettle) return;
  Log::Info("{} can no longer be won: {}", level->name(), outlook.Describe());
  Fail();
}

void ViewGameFail::Fail() {
  lostFor_ = 0;
  if (Scene* active = Scenes().GetActiveScene(); active && active != Scenes().mainScene()) HideHints(*active);
  Show();
}

void ViewGameFail::Retry() {
  Hide();
  if (ViewGamePlay::instance) ViewGamePlay::instance->ReloadGame();
}

LUMEN_COMPONENT(ViewGameFail) {
  t.Base<UIView>();
  t.Method("Fail", &ViewGameFail::Fail);
  t.Method("Retry", &ViewGameFail::Retry);
}

}  // namespace lumen
