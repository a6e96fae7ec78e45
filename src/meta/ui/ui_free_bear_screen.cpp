/*
 * Runs a reward sequence that ends with one more star. Show activates the screen and resets the
 * bear, PlayBearAnim starts two seconds later, and the end of the flight credits the star through
 * UIManager and closes the screen. Hide brings the bottom bar back as it closes.
 */
#include "meta/ui/ui_free_bear_screen.h"

#include "meta/ui/ui_bottom_panel.h"
#include "meta/ui/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"

namespace lumen {

LUMEN_COMPONENT(UIFreeBearScreen) {
  t.Base<Behaviour>();
  t.Field("bearImage", &UIFreeBearScreen::bearImage);
  t.Field("bearStartPos", &UIFreeBearScreen::bearStartPos);
  t.Field("bearEndPos", &UIFreeBearScreen::bearEndPos);
  t.Field("ease", &UIFreeBearScreen::ease);
  t.Field("particle", &UIFreeBearScreen::particle);
  t.Method("PlayBearAnim", &UIFreeBearScreen::PlayBearAnim);
  t.Method("Hide", &UIFreeBearScreen::Hide);
}

void UIFreeBearScreen::Show() {
  gameObject()->SetActive(true);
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
  // Undoes what an earlier run left behind: PlayBearAnim ends with the bear at scale 0.15, moved
  // to the end point and faded out.
  bear->transform()->SetLocalScale({1, 1, 0});
  if (bearStartPos) bear->transform()->SetPosition(bearStartPos->position());
  bear->color.a = 1;
}

void UIFreeBearScreen::PlayBearAnim() {
  Image* bear = bearImage.get();
  if (!bear) return;
  Transform* t = bear->transform();
  Tweens::Scale(t, Vector3(0.15f, 0.15f, 0.15f), 0.7f).SetEase(ease);
  Tweens::To<float>(bear, [bear] { return bear->color.a; }, [bear](float a) { bear->color.a = a; }, 0.f, 0.2f)
      .SetDelay(1.0f);
  // With no end point set the bear moves to where it already is, so the tween still runs and its
  // completion still fires.
  const Vector3 end = bearEndPos ? bearEndPos->position() : t->position();
  Ref<ParticleSystem> fx = particle;
  // The star and the closing hang on this tween's completion, one second after the animation
  // starts; the shrink is over by 0.7 seconds.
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
