/*
 * On the first collision or trigger contact, copies the HUD's cutter picture to the matching spot
 * on screen and destroys the cutter. Without a HUD or picture it is just destroyed.
 */
#include "puzzles/cutter.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/render/camera.h"
#include "puzzles/level_hud.h"
#include "services/scene_bindings.h"

namespace lumen {

void Cutter::OnCollisionEnter2D(const Collision2D&) { PickUp(); }
void Cutter::OnTriggerEnter2D(Collider2D*) { PickUp(); }

// Goes through viewport coordinates, which both cameras share: a cutter at (0.5, 0.5) of the main
// view lands in the middle of the HUD camera's view. Without a HUD camera the world x and y are
// kept.
Vector3 Cutter::GetPosition() const {
  Vector3 world = transform()->position();
  Camera* main = Camera::main();
  Vector3 viewport = main ? main->WorldToViewportPoint(world) : Vector3{0.5f, 0.5f, 0};
  Log::Info("screenpoint:({:.2f}, {:.2f})", viewport.x, viewport.y);
  LevelHud* hud = Collaborator<LevelHud>(this);
  Camera* ui = hud ? hud->HudCamera() : nullptr;
  Vector3 p = ui ? ui->ViewportToWorldPoint({viewport.x, viewport.y, 0}) : world;
  Log::Info("worldpoint:({:.2f}, {:.2f})", p.x, p.y);
  return {p.x, p.y, 0};
}

void Cutter::PickUp() {
  // Both contact handlers end up here, so the flag keeps a second contact from adding another
  // picture.
  if (isCollided) return;
  isCollided = true;
  if (LevelHud* hud = Collaborator<LevelHud>(this)) {
    if (GameObject* tpl = hud->CutterPicture()) {
      const Vector3 at = GetPosition();
      if (GameObject* copy = Instantiate(tpl, at, hud->CutterLayer())) {
        copy->transform()->SetEulerAngles(transform()->eulerAngles());
        copy->transform()->SetAsLastSibling();
        copy->transform()->SetLocalScale({1, 1, 1});
        copy->SetActive(true);
      }
    }
  }
  Destroy(gameObject());
}

LUMEN_COMPONENT(Cutter) {
  t.Base<Behaviour>();
  t.Field("isCollided", &Cutter::isCollided);
}

}  // namespace lumen
