#include "puzzles/balloon.h"

#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"

namespace lumen {

void Balloon::OnCollisionEnter2D(const Collision2D&) {
  if (used_) return;
  used_ = true;
  if (GameObject* w = water.get()) {
    // Under the balloon's own parent: the water belongs to the level and leaves with it.
    GameObject* copy = Instantiate(w, transform()->position(), transform()->parent());
    if (copy) {
      copy->SetActive(true);
      if (Transform* p = parent.get()) p->SetParent(copy->transform());
    }
  }
  Destroy(gameObject());
}

LUMEN_COMPONENT(Balloon) {
  t.Base<Behaviour>();
  t.Field("water", &Balloon::water);
  t.Field("parent", &Balloon::parent);
}

}  // namespace lumen
