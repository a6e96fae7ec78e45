/*
 * Keeps three on/off settings in Prefs and mirrors them in the toggle images and, for sound and
 * music, in the audio volume. Each click goes through Toggle, which flips and stores the value,
 * and SetUI, which reads it back, so Prefs holds the only copy of the state. Start applies the
 * stored volumes after a short wait, without the screen having to be opened; vibration is only
 * stored and displayed here.
 */
#include "screens/view_setting.h"

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"
#include "screens/privacy_policy_popup.h"
#include "screens/view_main_menu.h"
#include "platform/audio/audio.h"
#include "services/sound_manager.h"

namespace lumen {

namespace {

// Without a SoundManager the volume goes straight to Audio, so the toggle has its effect in either
// case. SetMusicVolume follows the same rule.
void SetSoundVolume(SoundManager* sounds, float v) {
  if (sounds)
    sounds->GlobalSoundVolumeChanged(v);
  else
    Audio::SetGlobalSoundsVolume(v);
}

void SetMusicVolume(SoundManager* sounds, float v) {
  if (sounds)
    sounds->GlobalMusicVolumeChanged(v);
  else
    Audio::SetGlobalMusicVolume(v);
}

}  // namespace

void ViewSetting::ClickSound() {
  if (SoundManager* s = sounds_.get()) s->PlayButtonSound(1);
}

void ViewSetting::Awake() {
  instance = this;
  UIView::Awake();
}

void ViewSetting::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ViewSetting::Start() { StartCoroutine(ApplyStoredVolumes()); }

Routine ViewSetting::ApplyStoredVolumes() {
  co_await WaitForSeconds(0.02f);
  Audio::SetGlobalSoundsVolume(ReadSetting(soundPrefrence) ? 1.0f : 0.0f);
  Audio::SetGlobalMusicVolume(ReadSetting(musicPrefrence) ? 1.0f : 0.0f);
}

// The game writes only "True" and "False"; a damaged value must not lock the toggle, and the
// icon, the volume and the sounds all read it the same way.
bool ViewSetting::ReadSetting(const std::string& key) { return Prefs::GetToggle(key); }

// Flips what ReadSetting reports, not the raw text: an unset key counts as on, so the first click
// stores "False", and so does a click on a damaged value.
bool ViewSetting::Toggle(const std::string& key) {
  const bool now = !ReadSetting(key);
  Prefs::SetString(key, now ? "True" : "False");
  return now;
}

void ViewSetting::Show() {
  SetUI(soundPrefrence, sound.get(), soundIcon.get(), soundImages);
  SetUI(musicPrefrence, music.get(), musicIcon.get(), musicImages);
  SetUI(vibrationPrefrence, vibration.get(), vibrationIcon.get(), vibrationImages);
  UIView::Show();
}

void ViewSetting::SetUI(const std::string& key, Image* image, Image* icon, const std::vector<std::string>& images) {
  const bool on = ReadSetting(key);
  if (image) image->SetSprite(on ? onImageToggle : offImageToggle);
  // Entry 0 is the on icon and entry 1 the off icon. A list too short for the state leaves the
  // icon as it was.
  const size_t i = on ? 0 : 1;
  if (icon && images.size() > i) icon->SetSprite(images[i]);
}

void ViewSetting::SoundClicked() {
  const bool on = Toggle(soundPrefrence);
  SetUI(soundPrefrence, sound.get(), soundIcon.get(), soundImages);
  // The volume changes before the click sound is asked for, so the click already follows the new
  // setting.
  SetSoundVolume(sounds_.get(), on ? 1.0f : 0.0f);
  ClickSound();
}

void ViewSetting::MusicClicked() {
  ClickSound();
  // The text behind the music key is "soundFXPrefrence", while sound effects use "SFXPrefrence";
  // changing either string would lose the choices already stored under it.
  const bool on = Toggle(musicPrefrence);
  SetMusicVolume(sounds_.get(), on ? 1.0f : 0.0f);
  SetUI(musicPrefrence, music.get(), musicIcon.get(), musicImages);
}

void ViewSetting::VibrationClicked() {
  Toggle(vibrationPrefrence);
  SetUI(vibrationPrefrence, vibration.get(), vibrationIcon.get(), vibrationImages);
  ClickSound();
}

void ViewSetting::PrivacyPolicyClicked() {
  Log::Info("privacy policy clicked");
  if (PrivacyPolicyPopup::instance) PrivacyPolicyPopup::instance->OpenLink();
}

void ViewSetting::GoToMainMenu() {
  HideAnimated(AnimationDirection::left);
  if (ViewMainMenu::instance) ViewMainMenu::instance->Show();
}

LUMEN_COMPONENT(ViewSetting) {
  t.Base<UIView>();
  t.Field("onImageToggle", &ViewSetting::onImageToggle);
  t.Field("offImageToggle", &ViewSetting::offImageToggle);
  t.Field("soundImages", &ViewSetting::soundImages);
  t.Field("musicImages", &ViewSetting::musicImages);
  t.Field("vibrationImages", &ViewSetting::vibrationImages);
  t.Field("soundIcon", &ViewSetting::soundIcon);
  t.Field("musicIcon", &ViewSetting::musicIcon);
  t.Field("vibrationIcon", &ViewSetting::vibrationIcon);
  t.Field("sound", &ViewSetting::sound);
  t.Field("music", &ViewSetting::music);
  t.Field("vibration", &ViewSetting::vibration);
  t.Method("SoundClicked", &ViewSetting::SoundClicked);
  t.Method("MusicClicked", &ViewSetting::MusicClicked);
  t.Method("VibrationClicked", &ViewSetting::VibrationClicked);
  t.Method("PrivacyPolicyClicked", &ViewSetting::PrivacyPolicyClicked);
  t.Method("GoToMainMenu", &ViewSetting::GoToMainMenu);
}

}  // namespace lumen
