/*
 * Answers point and ray queries in world units against the Box2D world, and forwards gravity and
 * layer settings to it. Each query first calls Sync so that pending collider changes count, then
 * converts to metres, filters the reported fixtures by enabled state and layer, and returns
 * colliders instead of fixtures.
 */
#include "platform/physics/physics2d.h"

#include <box2d/b2_fixture.h>

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"

namespace lumen::Physics2D {

Vector2 gravity() { return FromB2(Instance<PhysicsWorld>::Require().world().GetGravity()); }
void SetGravity(Vector2 g) { Instance<PhysicsWorld>::Require().world().SetGravity(ToB2(g)); }

void IgnoreLayerCollision(int a, int b, bool ignore) { Instance<PhysicsWorld>::Require().SetLayerCollision(a, b, !ignore); }
bool GetIgnoreLayerCollision(int a, int b) { return !((Instance<PhysicsWorld>::Require().layerMask(a) >> (b & 31)) & 1u); }

namespace {
bool InMask(const Collider2D* c, int mask) {
  // The unsigned cast makes a mask of -1 accept every layer; layer 35 would test bit 3.
  return (static_cast<uint32_t>(mask) >> (c->gameObject()->layer & 31)) & 1u;
}
}  // namespace

std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask) {
  PhysicsWorld& w = Instance<PhysicsWorld>::Require();
  w.Sync();
  struct Query : b2QueryCallback {
    PhysicsWorld* w;
    b2Vec2 p;
    int mask;
    std::vector<Collider2D*> hits;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = w->ColliderOf(f);
      // The query box only finds candidates by their bounds, so TestPoint decides. The search
      // through hits keeps a collider with several overlapping fixtures from being listed twice.
      if (c && c->isActiveAndEnabled() && InMask(c, mask) && f->TestPoint(p) &&
          std::find(hits.begin(), hits.end(), c) == hits.end())
        hits.push_back(c);
      return true;
    }
  } q;
  q.w = &w;
  q.p = ToB2(point);
  q.mask = layerMask;
  b2AABB box;
  box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
  w.world().QueryAABB(&q, box);
  // Nearest the camera first (smaller z), then the newest collider, as art drawn later is on top.
  std::sort(q.hits.begin(), q.hits.end(), [](Collider2D* a, Collider2D* b) {
    float za = a->transform()->position().z, zb = b->transform()->position().z;
    if (za != zb) return za < zb;
    return a->id().index == b->id().index ? false : a->creationOrder() > b->creationOrder();
  });
  return q.hits;
}

Collider2D* OverlapPoint(Vector2 point, int layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

// A zero direction or a distance not above zero returns the default hit. Triggers are not filtered
// out.
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  RaycastHit2D hit;
  const float len = direction.magnitude();
  if (len <= 0 || distance <= 0) return hit;
  PhysicsWorld& w = Instance<PhysicsWorld>::Require();
  w.Sync();
  struct Cast : b2RayCastCallback {
    PhysicsWorld* w;
    int mask;
    RaycastHit2D* hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      Collider2D* c = w->ColliderOf(f);
      if (!c || !c->isActiveAndEnabled() || !InMask(c, mask)) return -1;  // ignore, go on
      hit->collider = c;
      hit->point = FromB2(p);
      hit->normal = {n.x, n.y};
      hit->fraction = fraction;
      // Later reports can only be nearer, which is why overwriting hit each time ends with the
      // closest one.
      return fraction;  // clip to the nearest so far
    }
  } cast;
  cast.w = &w;
  cast.mask = layerMask;
  cast.hit = &hit;
  const Vector2 end = origin + direction / len * distance;
  const b2Vec2 a = ToB2(origin), b = ToB2(end);
  // Box2D asserts on a ray without length; this drops rays shorter than a millionth of a metre.
  if (b2DistanceSquared(a, b) < 1e-12f) return hit;
  w.world().RayCast(&cast, a, b);
  // The fraction runs along the whole ray: 0.25 of a distance of 10 is 2.5 units.
  hit.distance = hit.fraction * distance;
  return hit;
}

}  // namespace lumen::Physics2D
