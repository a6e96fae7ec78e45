/*
 * Runs the loading cover: it shows the screen, moves the bar after a scene load, then fills it,
 * waits and hides. Show must come first, since it stores the pace that the completion routine and
 * Hide read later. The routines share the bar through currentProgress, the latest target, and
 * barTween_, the one fill allowed at a time; a target that arrives during a fill is picked up by a
 * later frame's call. While the bar is animated, its label is written from the real fill, so the
 * two agree.
 */
#include "screens/view_loading.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/timer.h"
#include "platform/ui/animator.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumen {

namespace {

Tween FadeImage(Image* image, float alpha, float duration) {
  return Tweens::To<float>(image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, alpha,
                           duration);
}

// Rounds to the nearest whole number, halves away from zero: 49.4 gives "49" and 49.5 gives "50".
std::string Whole(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

}  // namespace

void ViewLoading::Awake() {
  instance = this;
  UIView::Awake();
}

void ViewLoading::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ViewLoading::Start() {
  if (Image* t = title.get()) {
    t->color.a = 0;
    t->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  }
}

void ViewLoading::SetAnimators(bool on) {
  for (auto& a : animatorList)
    if (Behaviour* b = a.get()) b->SetEnabled(on);
}

void ViewLoading::Show(const Pace& pace) {
  pace_ = pace;
  if (Image* bar = progress.get()) bar->SetFillAmount(0);
  if (Text* text = loadingText.get()) text->SetText(Label("0"));
  if (Animator* a = anim.get()) {
    a->SetEnabled(true);
    // A "show" set by a hide while the animator was off would otherwise still fire after this.
    a->ResetTrigger("show");
    a->SetTrigger("hide");
  }
  // At a pace without a title the image keeps the zero alpha that Start or the last Hide left it
  // with.
  if (Image* t = title.get(); t && pace.title) {
    FadeImage(t, 1, pace.titleFade).SetDelay(pace.titleDelay);
    Tweens::Scale(t->transform(), 1.0f, pace.titleFade).SetDelay(pace.titleDelay).SetEase(Ease::OutBack);
  }
  UIView::Show();
  SetAnimators(true);
}

void ViewLoading::Hide() {
  SetAnimators(false);
  // No longer than fadeOut, so the title is gone when the screen goes off: a fadeOut of 1.0 gives
  // 0.5, the restart's 0.25 stays 0.25.
  const float fade = std::min(0.5f, pace_.fadeOut);
  if (Image* t = title.get()) {
    FadeImage(t, 0, fade);
    Tweens::Scale(t->transform(), 0.5f, fade).SetEase(Ease::InBack);
  }
  if (Animator* a = anim.get()) {
    a->ResetTrigger("hide");
    a->SetTrigger("show");
  }
  Ref<ViewLoading> self(this);
  Timer::Schedule(this, pace_.fadeOut, [self] {
    ViewLoading* v = self.get();
    if (!v) return;
    if (Animator* a = v->anim.get()) a->SetEnabled(false);
    v->UIView::Hide();
  });
}

// Returns false only while an earlier fill runs, which tells SetProgressComplete to try again;
// without a bar it returns true, so that loop ends. `speed` is passed as the tween's duration, so
// a larger value means a slower bar.
bool ViewLoading::TryStartFill(float speed) {
  if (barTween_.IsActive()) return false;
  Image* bar = progress.get();
  if (!bar) return true;
  Ref<ViewLoading> self(this);
  barTween_ = Tweens::To<float>(bar, [bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); },
                                Mathf::Clamp01(currentProgress), speed)
                  .OnUpdate([self] {
                    ViewLoading* v = self.get();
                    if (!v || !v->progress) return;
                    if (Text* text = v->loadingText.get()) text->SetText(Label(Whole(v->progress->fillAmount() * 100)));
                  });
  return true;
}

void ViewLoading::SetProgress(float progressValue, const std::string& percentage, bool isAnimated, float speed) {
  if (!isAnimated) {
    if (Image* bar = progress.get()) bar->SetFillAmount(progressValue);
    if (Text* text = loadingText.get()) text->SetText(Label(percentage));
    return;
  }
  currentProgress = progressValue;
  TryStartFill(speed);
}

Routine ViewLoading::SetProgressComplete(float progressValue, std::string percentage, bool isAnimated, float speed) {
  for (;;) {
    if (!isAnimated) {
      SetProgress(progressValue, percentage, false, speed);
    } else {
      currentProgress = progressValue;
      if (TryStartFill(speed)) co_return;
    }
    co_await NextFrame{};
  }
}

Routine ViewLoading::LoadingCoroutine(SceneOperation operation) {
  SetProgress(0, "0", true, 0.02f);
  co_await WaitForSeconds(0.02f);
  while (!operation->isDone()) {
    const float raw = operation->progress();
    // The scene may activate from 0.9 on, so that range is stretched over the whole bar: 0.45
    // gives 0.5 and 0.9 gives 1.
    const float p = Mathf::Clamp01(raw / 0.9f);
    SetProgress(p, Whole(p * 100), true, 1);
    if (raw >= 0.9f) operation->allowSceneActivation = true;
    co_await NextFrame{};
  }
}

Routine ViewLoading::LoadingCoroutine() {
  const Pace pace = pace_;
  // TryStartFill clamps the target of 100 to a full bar. The hold is counted from here, not from
  // the end of the fill: at the full pace the hide starts after 1.2 s and the screen is off after
  // 2.2 s.
  StartCoroutine(SetProgressComplete(100, "100", true, pace.fill));
  co_await WaitForSeconds(pace.hold);
  Hide();
}

void ViewLoading::StartLoading(SceneOperation operation) { StartCoroutine(LoadingCoroutine(std::move(operation))); }

LUMEN_COMPONENT(ViewLoading) {
  t.Base<UIView>();
  t.Field("currentProgress", &ViewLoading::currentProgress);
  t.Field("loadingText", &ViewLoading::loadingText);
  t.Field("progress", &ViewLoading::progress);
  t.Field("title", &ViewLoading::title);
  t.Field("anim", &ViewLoading::anim);
  t.Field("animatorList", &ViewLoading::animatorList);
}

}  // namespace lumen
