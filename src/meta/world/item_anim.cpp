/*
 * Turns an item's state into an animator trigger: each PlayAnim picks a name and hands it to
 * SetItemTrigger, which quietly ignores a null object.
 */
#include "meta/world/item_anim.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/animator.h"

namespace lumen {

LUMEN_COMPONENT(DecorItemAnim) { t.Base<Behaviour>(); }
LUMEN_COMPONENT(SingleItemAnim) { t.Base<Behaviour>(); }
LUMEN_COMPONENT(BoxCleanItemAnim) { t.Base<Behaviour>(); }

void SetItemTrigger(GameObject* obj, const char* name) {
  if (!obj) return;
  if (auto* a = obj->GetComponent<Animator>()) a->SetTrigger(name);
}

void DecorItemAnim::PlayAnim(GameObject* obj, Type type) {
  // Indexed by the enum's number, so the order must follow Type: highlight is 1 and picks
  // "highlight".
  static constexpr const char* kNames[] = {"idle", "highlight", "selected"};
  SetItemTrigger(obj, kNames[static_cast<int>(type)]);
}

void SingleItemAnim::PlayAnim(GameObject* obj, Type type) {
  static constexpr const char* kNames[] = {"idle", "selected"};
  SetItemTrigger(obj, kNames[static_cast<int>(type)]);
}

void BoxCleanItemAnim::PlayAnim(GameObject* obj, Type) { SetItemTrigger(obj, "hide"); }

}  // namespace lumen
