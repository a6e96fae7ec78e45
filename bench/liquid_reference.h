#pragma once
// The reference the liquid solver is measured against: every particle a Box2D circle body of
// the same size in the same world, stepped by Box2D alone (the way the liquid was simulated
// before it had a solver of its own). Kept here only to be run side by side.
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <vector>

#include "platform/core/math.h"
#include "platform/physics/physics2d.h"

namespace lumen::bench {

class BodyLiquid {
 public:
  explicit BodyLiquid(b2World& world) : world_(world) {}
  ~BodyLiquid() {
    for (b2Body* b : bodies_) world_.DestroyBody(b);
  }
  void Add(Vector2 at, float radius) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;
    def.position = Physics2D::ToB2(at);
    b2Body* body = world_.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = radius * Physics2D::kMetresPerUnit;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = 0;
    body->CreateFixture(&fd);
    bodies_.push_back(body);
  }
  size_t count() const { return bodies_.size(); }

 private:
  b2World& world_;
  std::vector<b2Body*> bodies_;
};

}  // namespace lumen::bench
