/*
 * Keeps a sprite's picture in step with the lock state of a pin by polling it each frame, so
 * unlocking needs no notification.
 */
#include "puzzles/pin_lock.h"

#include "platform/core/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "puzzles/key.h"

namespace lumen {

void PinLock::Apply() {
  Key* k = key.get();
  SpriteRenderer* r = sprite.get();
  if (!k || !r) return;
  const std::string& want = k->isLocked ? lockedSprite : openSprite;
  // Written only on a change, since this runs every frame.
  if (r->sprite != want) r->sprite = want;
}

LUMEN_COMPONENT(PinLock) {
  t.Base<Behaviour>();
  t.Field("key", &PinLock::key);
  t.Field("sprite", &PinLock::sprite);
  t.Field("lockedSprite", &PinLock::lockedSprite);
  t.Field("openSprite", &PinLock::openSprite);
}

}  // namespace lumen
