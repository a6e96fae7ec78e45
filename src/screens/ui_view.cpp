/*
 * Switches a screen on and off through its camera and canvases and slides its content in and out.
 * An animated call turns the display on first, moves the content and leaves the final state to a
 * coroutine that calls `Show` or `Hide` after the slide time. The content's local x carries the
 * slide: 0 at rest, one canvas width to either side when away. `Awake` has to run before the rest,
 * since `SetDisplay` works on the references collected there.
 */
#include "screens/ui_view.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "persistence/coin_manager.h"
#include "services/ad_manager.h"
#include "services/analytics_manager.h"
#include "services/game_flow.h"
#include "services/sound_manager.h"

namespace lumen {

void UIView::Construct(GameFlow* flow, CoinManager* coins, SoundManager* sounds, AnalyticsManager* analytics,
                       AdManager* ads) {
  flow_ = flow;
  coins_ = coins;
  sounds_ = sounds;
  analytics_ = analytics;
  ads_ = ads;
}

void UIView::LogEvent(const char* name) const {
  if (AnalyticsManager* a = analytics_.get()) a->LogEvent(name);
}

void UIView::Awake() {
  cam = GetComponent<Camera>();
  // Emptied first so that a repeated call does not list a canvas twice.
  canvases.clear();
  for (Canvas* c : gameObject()->GetComponentsInChildren<Canvas>(true)) canvases.emplace_back(c);
  Screen::SetTargetFrameRate(60);
}

void UIView::SetDisplay(bool on) {
  if (Camera* c = cam.get()) c->SetEnabled(on);
  for (auto& canvas : canvases)
    if (Canvas* c = canvas.get()) c->SetEnabled(on);
}

RectTransform* UIView::UICanvas() const {
  GameObject* go = gameObject()->FindChild("UICanvas");
  auto* rt = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
  if (!rt) Log::Error("{}: a screen needs a child \"UICanvas\" with a rectangle transform", gameObject()->Path());
  return rt;
}

Transform* UIView::ViewContent() const {
  GameObject* go = gameObject()->FindByPath("UICanvas/ViewContent");
  if (!go) Log::Error("{}: a screen needs the child path \"UICanvas/ViewContent\"", gameObject()->Path());
  return go ? go->transform() : nullptr;
}

float UIView::CanvasWidth() const {
  RectTransform* rt = UICanvas();
  return rt ? rt->rect().width : 0.0f;
}

void UIView::Show() {
  // After a slide-in this is the second announcement, as `PlaceForSlideIn` has made one already;
  // overrides must bear both.
  ViewWillAppear();
  isVisible = true;
  // Brings the content into view for screens whose slide-in has no tween.
  if (Transform* content = ViewContent()) content->SetLocalPosition({0, 0, 0});
  SetDisplay(true);
  Canvas::ForceUpdateCanvases();
}

void UIView::Hide() {
  isVisible = false;
  SetDisplay(false);
  Canvas::ForceUpdateCanvases();
}

Transform* UIView::PlaceForSlideIn(AnimationDirection sourceDirection) {
  SetDisplay(true);
  RectTransform* canvas = UICanvas();
  Transform* content = ViewContent();
  // When a child is missing the display stays on, but nothing is announced and no `Show` follows.
  if (!canvas || !content) return nullptr;
  const float w = canvas->rect().width;
  // The content rests at its canvas's origin (Show puts it there); only x moves in a slide. The
  // canvas's own place on screen is no offset for its child.
  content->SetLocalPosition({sourceDirection == AnimationDirection::right ? w : -w, 0, 0});
  ViewWillAppear();
  StartCoroutine(ShowAfter(kSlideTime));
  return content;
}

void UIView::ShowAnimated(AnimationDirection sourceDirection) {
  if (Transform* content = PlaceForSlideIn(sourceDirection))
    Tweens::LocalMoveX(content, 0, kSlideTime).SetEase(Ease::OutExpo);
}

void UIView::HideAnimated(AnimationDirection getAwayDirection) {
  SetDisplay(true);
  Canvas::ForceUpdateCanvases();
  RectTransform* canvas = UICanvas();
  Transform* content = ViewContent();
  if (!canvas || !content) return;
  Vector3 c = canvas->localPosition();
  // Only x is reset; the canvas keeps its y and z.
  canvas->SetLocalPosition({0, c.y, c.z});
  const float w = canvas->rect().width;
  // The sign is the reverse of the slide-in: with a width of 1000, `right` enters from 1000 but
  // leaves to -1000.
  Tweens::LocalMoveX(content, getAwayDirection == AnimationDirection::right ? -w : w, kSlideTime).SetEase(Ease::OutExpo);
  ViewWillDisappear();
  StartCoroutine(HideAfter(kSlideTime));
}

Routine UIView::ShowAfter(float seconds) {
  co_await WaitForSeconds(seconds);
  // The call is virtual, so a derived screen's own `Show` runs at the end of the slide.
  Show();
}

Routine UIView::HideAfter(float seconds) {
  co_await WaitForSeconds(seconds);
  Hide();
}

LUMEN_COMPONENT(UIView) {
  t.Base<Behaviour>();
  t.Field("isVisible", &UIView::isVisible);
  t.Method("Show", &UIView::Show);
  t.Method("Hide", &UIView::Hide);
  t.Inject(&UIView::Construct);
}

}  // namespace lumen
