/*
 * Decides on waking, from a stored preference, whether a tutorial still has to be shown. If not,
 * its object is hidden and DisablingEvent is raised; otherwise the hand is put at the first step
 * and NextStep walks it along the list. FinishTutorial only writes the preference, so hiding the
 * object takes a separate HideUI call.
 */
#include "puzzles/tutorial_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/prefs/prefs.h"

namespace lumen {

// These names become part of the preference keys: changing one makes a tutorial already finished
// show again.
std::string_view TutorialTypeName(TutorialType type) {
  switch (type) {
    case TutorialType::PinTap: return "PinTap";
    case TutorialType::DragToDig: return "DragToDig";
    case TutorialType::DonutAbsorb: return "DonutAbsorb";
    case TutorialType::WaterCannon: return "WaterCannon";
  }
  return "Unknown";
}

std::string TutorialManager::PreferenceKey() const {
  return std::string(TutorialPreference) + std::string(TutorialTypeName(type));
}

void TutorialManager::Awake() {
  if (!SetTutorialStatus()) PlaceAtStep();
}

void TutorialManager::NextStep() {
  // Written as an addition because size() - 1 would wrap round on an empty list. At the last step
  // the hand stays put.
  if (step_ + 1 >= steps.size()) return;
  ++step_;
  PlaceAtStep();
}

void TutorialManager::PlaceAtStep() {
  GameObject* hand = tutorial.get();
  // Null for an empty list or an unset entry; the hand then keeps its position.
  Transform* at = step_ < steps.size() ? steps[step_].get() : nullptr;
  if (hand && at) hand->transform()->SetPosition(at->position());
}

bool TutorialManager::SetTutorialStatus() {
  if (Prefs::GetString(PreferenceKey()) != "True") return false;
  HideUI();
  DisablingEvent.Invoke();
  return true;
}

void TutorialManager::HideUI() {
  if (GameObject* t = tutorial.get()) t->SetActive(false);
}

void TutorialManager::FinishTutorial() { Prefs::SetString(PreferenceKey(), "True"); }

struct TutorialManagerRegistration {
  static void Describe(TypeBuilder<TutorialManager>& t) {
    t.Base<Behaviour>();
    t.Field("tutorialType", &TutorialManager::type);  // "type" names the component in scene files
    t.Field("tutorial", &TutorialManager::tutorial);
    t.Field("steps", &TutorialManager::steps);
    t.Field("DisablingEvent", &TutorialManager::DisablingEvent);
    // Scene events get the private void wrapper under the public name, which is why this struct is
    // a friend.
    t.Method("SetTutorialStatus", &TutorialManager::CheckStatus);
    t.Method("HideUI", &TutorialManager::HideUI);
    t.Method("FinishTutorial", &TutorialManager::FinishTutorial);
    t.Method("NextStep", &TutorialManager::NextStep);
  }
};

LUMEN_COMPONENT(TutorialManager) { TutorialManagerRegistration::Describe(t); }

}  // namespace lumen
