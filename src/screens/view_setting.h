#pragma once
// The settings screen: sound effects, music and vibration toggles stored as "True"/"False",
// and the privacy policy link.
#include <string>
#include <vector>

#include "platform/core/instance.h"
#include "screens/ui_view.h"

namespace lumen {

class Image;

class ViewSetting : public UIView {
 public:
  static inline Instance<ViewSetting> instance;
  static constexpr const char* soundPrefrence = "SFXPrefrence";
  static constexpr const char* musicPrefrence = "soundFXPrefrence";
  static constexpr const char* vibrationPrefrence = "vibrationPrefrence";

  /// Sprite keys of the toggle backgrounds.
  std::string onImageToggle, offImageToggle;
  /// Icon sprite keys: [0] on, [1] off.
  std::vector<std::string> soundImages, musicImages, vibrationImages;
  Ref<Image> soundIcon, musicIcon, vibrationIcon;
  Ref<Image> sound, music, vibration;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Show() override;
  void Hide() override { UIView::Hide(); }

  void SoundClicked();
  void MusicClicked();
  void VibrationClicked();
  void SetUI(const std::string& key, Image* image, Image* icon, const std::vector<std::string>& images);
  void PrivacyPolicyClicked();
  void GoToMainMenu();

  /// "True" or "False" stored under `key` (default "True"), any letter case. Anything else is
  /// logged once per read and counts as "True".
  static bool ReadSetting(const std::string& key);

 private:
  Routine ApplyStoredVolumes();
  bool Toggle(const std::string& key);
  void ClickSound();
};

}  // namespace lumen
