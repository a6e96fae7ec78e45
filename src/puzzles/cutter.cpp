/*
 * Turns a contact with a level cutter into a picture that flies to a slot on the gameplay screen.
 * The cutter copies the screen's template at its own place on the canvas, activates the copy and
 * destroys itself. On waking, the copy reports itself to the screen, reads the game manager's
 * cutter count and tweens to the slot for that count, whose image is switched on when the flight
 * ends.
 */
#include "puzzles/cutter.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/render/camera.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/image.h"
#include "screens/view_game_play.h"
#include "shell/game_manager.h"

namespace lumen {

void Cutter::OnCollisionEnter2D(const Collision2D&) { PickUp(); }
void Cutter::OnTriggerEnter2D(Collider2D*) { PickUp(); }

Vector3 Cutter::GetPosition() const {
  // Goes from world to the main camera's viewport, then out through the screen's own camera. With
  // no main camera it takes the viewport middle; with no screen camera it keeps the world point.
  Vector3 world = transform()->position();
  Camera* main = Camera::main();
  Vector3 viewport = main ? main->WorldToViewportPoint(world) : Vector3{0.5f, 0.5f, 0};
  Log::Info("screenpoint:({:.2f}, {:.2f})", viewport.x, viewport.y);
  ViewGamePlay* screen = ViewGamePlay::instance;
  Camera* ui = screen ? screen->camera.get() : nullptr;
  Vector3 p = ui ? ui->ViewportToWorldPoint({viewport.x, viewport.y, 0}) : world;
  Log::Info("worldpoint:({:.2f}, {:.2f})", p.x, p.y);
  return {p.x, p.y, 0};
}

void Cutter::PickUp() {
  // Collision and trigger callbacks both end here, so the flag lets one pick-up through and drops
  // later contacts.
  if (isCollided) return;
  isCollided = true;
  if (ViewGamePlay* screen = ViewGamePlay::instance) {
    if (GameObject* tpl = screen->cutterObjectAnimate.get()) {
      const Vector3 at = GetPosition();
      if (GameObject* copy = Instantiate(tpl, at, screen->content.get())) {
        copy->transform()->SetEulerAngles(transform()->eulerAngles());
        copy->transform()->SetAsLastSibling();
        copy->transform()->SetLocalScale({1, 1, 1});
        copy->SetActive(true);
      }
    }
  }
  Destroy(gameObject());
}

void CutterImageAnimate::Awake() {
  if (auto* img = gameObject()->GetComponent<Image>()) img->SetEnabled(true);
  GetData();
}

void CutterImageAnimate::GetData() {
  ViewGamePlay* screen = ViewGamePlay::instance;
  if (!screen) return;
  // The screen's template itself is never counted: only copies are made active.
  if (!gameObject()->activeInHierarchy() && gameObject() == screen->cutterObjectAnimate.get()) return;
  screen->CutterDetected(transform());
  // The count is 1-based: 3 picks filledCutters[2]. A count of 0 or one past the list starts no
  // flight.
  const int n = GameManager::instance ? GameManager::instance->cutterCounter : 0;
  if (n >= 1 && static_cast<size_t>(n) <= screen->filledCutters.size()) Animate(screen->filledCutters[n - 1].get());
}

void CutterImageAnimate::Animate(Image* image) {
  if (!ViewGamePlay::instance || !image) return;
  // The slot may be gone when the flight ends 1.35 seconds later, so the callback holds a Ref and
  // checks it.
  Ref<Image> slot(image);
  Tweens::Move(transform(), image->transform()->position(), 1).SetEase(easeType).SetDelay(0.35f).OnComplete([slot] {
    if (Image* i = slot.get()) i->SetEnabled(true);
  });
}

LUMEN_COMPONENT(Cutter) {
  t.Base<Behaviour>();
  t.Field("isCollided", &Cutter::isCollided);
}

LUMEN_COMPONENT(CutterImageAnimate) {
  t.Base<Behaviour>();
  t.Field("easeType", &CutterImageAnimate::easeType);
  t.Method("GetData", &CutterImageAnimate::GetData);
}

}  // namespace lumen
