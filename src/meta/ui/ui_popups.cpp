/*
 * Shows and hides three small screens by switching their game objects on and off. The free-bear
 * screen runs as a timed chain: Show resets the picture and starts the particles, PlayBearAnim
 * follows two seconds later, and the end of its move adds one star and hides the screen. Hiding
 * the stars popup or the bear screen also brings back the bottom panel, which the common popup
 * leaves alone.
 */
#include "meta/ui/ui_popups.h"

#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_panels.h"
#include "meta/ui/ui_task_panel.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumen {

LUMEN_COMPONENT(UICommonPopup) {
  t.Base<Behaviour>();
  t.Field("titleTxt", &UICommonPopup::titleTxt);
  t.Field("descriptionTxt", &UICommonPopup::descriptionTxt);
  t.Method("Hide", &UICommonPopup::Hide);
}
LUMEN_COMPONENT(UINotEnoughStarsPopup) {
  t.Base<Behaviour>();
  t.Method("Hide", &UINotEnoughStarsPopup::Hide);
  t.Method("PlayNowOnClick", &UINotEnoughStarsPopup::PlayNowOnClick);
}
LUMEN_COMPONENT(UIFreeBearScreen) {
  t.Base<Behaviour>();
  t.Field("bearImage", &UIFreeBearScreen::bearImage);
  t.Field("bearStartPos", &UIFreeBearScreen::bearStartPos);
  t.Field("bearEndPos", &UIFreeBearScreen::bearEndPos);
  t.Field("ease", &UIFreeBearScreen::ease);
  t.Field("particle", &UIFreeBearScreen::particle);
  // Invoke is given this name and "Hide" as strings, so a rename here must be matched in Show and
  // PlayBearAnim.
  t.Method("PlayBearAnim", &UIFreeBearScreen::PlayBearAnim);
  t.Method("Hide", &UIFreeBearScreen::Hide);
}

void UICommonPopup::Show(const std::string& title, const std::string& description) {
  if (titleTxt) titleTxt->SetText(title);
  if (descriptionTxt) descriptionTxt->SetText(description);
  gameObject()->SetActive(true);
}
void UICommonPopup::Hide() { gameObject()->SetActive(false); }

void UINotEnoughStarsPopup::Show() { gameObject()->SetActive(true); }
void UINotEnoughStarsPopup::Hide() {
  gameObject()->SetActive(false);
  if (UIManager::instance && UIManager::instance->bottomPanel) UIManager::instance->bottomPanel->Show();
}
void UINotEnoughStarsPopup::PlayNowOnClick() {
  if (UIManager::instance && UIManager::instance->taskPanel) UIManager::instance->taskPanel->Hide();
  StartCurrentLevel(*this);
  Hide();
}

void UIFreeBearScreen::Show() {
  gameObject()->SetActive(true);
  // Undoes the last run, which left the bear at 0.15 scale, transparent and at the end position,
  // before the two-second wait begins.
  SetScreen();
  Invoke("PlayBearAnim", 2.0f);
}

void UIFreeBearScreen::Hide() {
  if (UIManager::instance && UIManager::instance->bottomPanel) UIManager::instance->bottomPanel->Show();
  gameObject()->SetActive(false);
}

void UIFreeBearScreen::SetScreen() {
  if (ParticleSystem* p = particle.get()) p->Play();
  Image* bear = bearImage.get();
  if (!bear) return;
  bear->transform()->SetLocalScale({1, 1, 0});
  if (bearStartPos) bear->transform()->SetPosition(bearStartPos->position());
  bear->color.a = 1;
}

void UIFreeBearScreen::PlayBearAnim() {
  Image* bear = bearImage.get();
  if (!bear) return;
  Transform* t = bear->transform();
  Tweens::Scale(t, Vector3(0.15f, 0.15f, 0.15f), 0.7f).SetEase(ease);
  // The fade waits 1.0 s, the length of the move, so the bear stays opaque while it flies.
  Tweens::To<float>(bear, [bear] { return bear->color.a; }, [bear](float a) { bear->color.a = a; }, 0.f, 0.2f)
      .SetDelay(1.0f);
  // Without an end position the move targets the bear's own place, so the completion step below
  // still has a tween to hang on.
  const Vector3 end = bearEndPos ? bearEndPos->position() : t->position();
  Ref<ParticleSystem> fx = particle;
  Tweens::Move(t, end, 1.0f)
      .SetEase(ease)
      .OnStart([fx] {
        if (ParticleSystem* p = fx.get()) p->Stop();
      })
      .OnComplete([this] {
        if (UIManager::instance) UIManager::instance->AddStar(1);
        Invoke("Hide", 0.f);
      });
}

}  // namespace lumen
