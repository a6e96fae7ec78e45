/*
 * Decides what happens when liquid drops touch things: one component destroys itself together with
 * water, one counts acid drops until it is destroyed, and one marks liquid particles inactive.
 * Contacts arrive as engine callbacks or through methods registered by name. The first destroys
 * the objects involved, while the other two only change fields of the particle.
 */
#include "puzzles/acid.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/liquid/liquid_particle.h"
#include "platform/liquid/pair_event.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tweens.h"

namespace lumen {

void Acid::Awake() { particleContainer = transform(); }

void Acid::OnDisable() {
  Transform* container = particleContainer.get();
  if (!container) return;
  // The children are gathered first, so the index loop does not depend on what Destroy does to the
  // child list.
  std::vector<GameObject*> children;
  for (int i = 0; i < container->childCount(); ++i) children.push_back(container->GetChild(i)->gameObject());
  for (GameObject* child : children) Destroy(child);
}

void Acid::OnCollisionEnter2D(const Collision2D& c) {
  if (c.gameObject && c.gameObject->CompareTag("Water")) Delete(gameObject(), c.gameObject);
}

void Acid::Delete(GameObject* drop, GameObject* another) {
  if (drop) Destroy(drop);
  if (another) Destroy(another);
}

void Acid::DeleteOnCollide(GameObject* drop, GameObject* other) {
  // Only the second object is tested, so the order of the pair matters: the water must come in as
  // `other`, and `drop` is destroyed whatever its tag.
  if (!other || !other->GetComponent<LiquidParticle>() || !other->CompareTag("Water")) return;
  Delete(drop, other);
}

void MonsterPlant::OnContact(GameObject* other) {
  Player::OnContact(other);
  if (!other || !other->CompareTag("Acid")) return;
  if (auto* p = other->GetComponent<LiquidParticle>()) {
    // The drop is used up through its own fields, not by Destroy. An object tagged as acid still
    // counts below when it has no LiquidParticle.
    p->lifetime = 0;
    p->isActive = false;
  }
  DropDetected();
}

void MonsterPlant::DropDetected() {
  dropLetNumber += 1;
  // With the defaults 40 and 1, the tenth drop gives 10 / 40 * 1 = 0.25 and the fortieth gives 1,
  // which reaches targetScale. The value decides when the plant dies, not how red it is.
  const float value = dropLetNumber / static_cast<float>(totalDropletsToDetect) * targetScale;
  if (SpriteRenderer* s = sprite.get()) {
    // Each drop restarts a half-second fade from the current colour to full red; killing the
    // earlier tween keeps two from writing the colour at once. The callbacks hold a Ref because
    // the sprite can go before the fade ends.
    Tweens::Kill(s);
    Ref<SpriteRenderer> ref(s);
    Tweens::To<Color>(
        s, [ref] { return ref ? ref->color : Color::white(); },
        [ref](Color c) {
          if (SpriteRenderer* r = ref.get()) r->color = c;
        },
        Color{1, 0, 0, 1}, 0.5f);
  }
  Log::Info("{}", value);
  if (value >= targetScale) Destroy(gameObject());
}

namespace {
// Shared by the collision and trigger callbacks; null objects and objects without a LiquidParticle
// are left alone.
void EraseParticle(GameObject* other) {
  if (!other) return;
  if (auto* p = other->GetComponent<LiquidParticle>()) p->isActive = false;
}
}  // namespace

void DeleteParticles::OnCollisionEnter2D(const Collision2D& c) { EraseParticle(c.gameObject); }
void DeleteParticles::OnTriggerEnter2D(Collider2D* other) { EraseParticle(other ? other->gameObject() : nullptr); }

LUMEN_COMPONENT(Acid) {
  t.Base<Behaviour>();
  t.Field("particleContainer", &Acid::particleContainer);
  t.Method("DeleteOnCollide", &Acid::DeleteOnCollide);
  t.Method("Delete", &Acid::Delete);
}

LUMEN_COMPONENT(MonsterPlant) {
  t.Base<Player>();
  t.Field("sprite", &MonsterPlant::sprite);
  t.Field("totalDropletsToDetect", &MonsterPlant::totalDropletsToDetect);
  t.Field("targetScale", &MonsterPlant::targetScale);
  t.Field("dropLetNumber", &MonsterPlant::dropLetNumber);
  t.Method("DropDetected", &MonsterPlant::DropDetected);
}

LUMEN_COMPONENT(DeleteParticles) { t.Base<Behaviour>(); }

}  // namespace lumen
