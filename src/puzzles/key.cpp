/*
 * Handles the tap that pulls a pin. KeyPressed ignores taps until PinsLive holds; a locked pin
 * only shakes, while a free one plays its sound, slides to its target and fades the last two
 * children of its parent.
 */
#include "puzzles/key.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "puzzles/fill_gauge.h"
#include "puzzles/sand_scroller.h"
#include "services/scene_bindings.h"
#include "services/sound_manager.h"

namespace lumen {

// A missing SandScroller counts as not live, so pins stay still without one.
bool PinsLive() { return SandScroller::instance && SandScroller::instance->isMapViewed; }

void PlayPinSound(const Component* pin) {
  if (auto* sound = Collaborator<SoundManager>(pin)) sound->PlayPinPullSound(1);
}

namespace {

void FadeOut(Transform* t, float seconds) {
  if (t) FadeSprite(t->gameObject()->GetComponent<SpriteRenderer>(), 0, seconds);
}

}  // namespace

void Key::KeyPressed() {
  if (!PinsLive()) return;
  if (isLocked) {
    Tweens::ShakePosition(transform(), 0.25f, 0.02f, 10, 10, false, true);
    return;
  }
  PlayPinSound(this);
  // KeyRemoved is raised by the start of this slide, so a pin without a target plays its sound and
  // fades but tells no listener.
  if (Transform* to = target.get()) {
    Ref<Key> self(this);
    Tweens::Move(transform(), to->position(), speed).OnStart([self] {
      if (Key* k = self.get()) k->KeyRemoved.Invoke();
    });
  }
  if (Transform* parent = transform()->parent()) {
    const int n = parent->childCount();
    // With n = 4, children 3 and 2 fade; a lone child is faded once. Here speed is a duration in
    // seconds, so a larger value fades more slowly.
    if (n >= 1) FadeOut(parent->GetChild(n - 1), speed);
    if (n >= 2) FadeOut(parent->GetChild(n - 2), speed);
  }
}

LUMEN_COMPONENT(Key) {
  t.Base<Behaviour>();
  t.Field("KeyRemoved", &Key::KeyRemoved);
  t.Field("origin", &Key::origin);
  t.Field("target", &Key::target);
  t.Field("isLocked", &Key::isLocked);
  t.Field("speed", &Key::speed);
  t.Method("KeyPressed", &Key::KeyPressed);
  t.Method("SetLockedStatus", &Key::SetLockedStatus);
}

}  // namespace lumen
