/*
 * Hooks the button on the same object in Awake, so that each click asks the sound manager for its
 * button sound; without a button or a sound manager nothing happens.
 */
#include "services/button_click_sound.h"

#include "platform/core/reflection.h"
#include "platform/ui/button.h"
#include "services/sound_manager.h"

namespace lumen {

void ButtonClickSound::Awake() {
  if (Button* b = GetComponent<Button>()) b->onClick.AddListener(this, [this] { PlayButtonSound(); });
}

void ButtonClickSound::PlayButtonSound() {
  if (SoundManager::instance) SoundManager::instance->PlayButtonSound(1);
}

LUMEN_COMPONENT(ButtonClickSound) {
  t.Base<Behaviour>();
  t.Method("PlayButtonSound", &ButtonClickSound::PlayButtonSound);
}

}  // namespace lumen
