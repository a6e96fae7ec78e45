#pragma once
// Once-only tutorials. Each manager shows its tutorial object until the player finishes it; the
// finished state is stored in the preferences under "Tutorial" + the type's name.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/named_enum.h"
#include "platform/core/object.h"
#include "platform/core/widget_event.h"

namespace lumen {

class Transform;

enum class TutorialType { PinTap = 0, DragToDig = 1, DonutAbsorb = 2, WaterCannon = 3 };
LUMEN_ENUM_NAMES(TutorialType, PinTap, DragToDig, DonutAbsorb, WaterCannon)

/// "PinTap" and so on; "Unknown" outside the enumeration.
std::string_view TutorialTypeName(TutorialType type);

class TutorialManager : public Behaviour {
 public:
  static constexpr std::string_view TutorialPreference = "Tutorial";

  TutorialType type = TutorialType::PinTap;
  /// The hand and texts of the tutorial.
  Ref<GameObject> tutorial;
  /// Where the hand stands for each step, in the order the player does them; empty: it stays
  /// where the scene put it.
  std::vector<Ref<Transform>> steps;
  /// Raised when the tutorial turns out to be finished already.
  WidgetEvent<> DisablingEvent;

  /// The preference key of this tutorial, as "TutorialPinTap".
  std::string PreferenceKey() const;
  /// True (hiding the tutorial and raising DisablingEvent) when it was finished before.
  bool SetTutorialStatus();
  void HideUI();
  void FinishTutorial();
  /// The player has done the current step: the hand moves on to the next one.
  void NextStep();

  void Awake() override;

 private:
  // Bindable form of SetTutorialStatus for scene events.
  void CheckStatus() { SetTutorialStatus(); }
  void PlaceAtStep();
  size_t step_ = 0;
  friend struct TutorialManagerRegistration;
};

}  // namespace lumen
