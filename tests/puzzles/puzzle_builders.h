#pragma once
// Small builders for puzzle tests: tagged bodies, and level pieces wired in code the way a level
// file wires them.
#include <string>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"

namespace lumen::testing {

/// A loose body with a tag ("Water", "Acid", "Stone"...).
inline GameObject* Tagged(const std::string& tag, Vector2 at = {0, 0}, float radius = 0.05f) {
  GameObject* go = GameObject::Create(tag + "Drop");
  go->tag = tag;
  go->transform()->SetPosition(at);
  go->AddComponent<Rigidbody2D>()->gravityScale = 0;
  go->AddComponent<CircleCollider2D>()->radius = radius;
  return go;
}

inline GameObject* Marker(const std::string& name, Vector2 at, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(at);
  return go;
}

inline SpriteRenderer* Shape(const std::string& name, Vector2 at, Vector2 size, Transform* parent = nullptr) {
  GameObject* go = Marker(name, at, parent);
  auto* r = go->AddComponent<SpriteRenderer>();
  r->shape = SpriteShape::Rectangle;
  r->size = size;
  return r;
}

}  // namespace lumen::testing
