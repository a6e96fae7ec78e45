/*
 * Gives tests objects that are ready for the next engine step and a record of the contacts they
 * hear. Lines from all listeners go into one list, so their order is the order of delivery across
 * objects, and the list keeps growing until a test clears it.
 */
#pragma once
// Small builders for physics tests: bodies with one collider, and a listener that writes
// "Receiver<-Other" lines for each notice.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/rigidbody2d.h"

namespace lumen::testing {

class ContactLog : public Behaviour, public ContactListener {
 public:
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  // Writes the line and the normal before calling back, because the callback may destroy the other
  // object or deactivate this one.
  void OnCollisionEnter2D(const Collision2D& c) override {
    Lines().push_back(gameObject()->name + "<-" + c.gameObject->name);
    lastNormal = c.contacts.empty() ? Vector2{} : c.contacts[0].normal;
    if (onContact) onContact(c.gameObject);
  }
  void OnTriggerEnter2D(Collider2D* other) override {
    Lines().push_back(gameObject()->name + "<~" + other->gameObject()->name);
    if (onContact) onContact(other->gameObject());
  }
  std::function<void(GameObject* other)> onContact;
  // Set by collisions only, and zero when a collision carries no contact points; a trigger notice
  // leaves it as it was.
  Vector2 lastNormal;
};

inline GameObject* Ball(const std::string& name, Vector2 at, float radius = 0.25f) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->AddComponent<Rigidbody2D>();
  go->AddComponent<CircleCollider2D>()->radius = radius;
  return go;
}

// Adds no Rigidbody2D; a test that wants a moving box adds one itself.
inline GameObject* Box(const std::string& name, Vector2 at, Vector2 size, bool trigger = false) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  auto* b = go->AddComponent<BoxCollider2D>();
  b->size = size;
  b->isTrigger = trigger;
  return go;
}

}  // namespace lumen::testing
