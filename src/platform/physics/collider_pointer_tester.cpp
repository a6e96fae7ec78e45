// Colliders are what the pointer picks in the world (world pointer notices, the driver's taps):
// they register ahead of sprite bounds, which only stand in for objects without a collider.
#include <box2d/b2_fixture.h>

#include "platform/core/game_object.h"
#include "platform/input/world_pointer_targets.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"

namespace lumen {
namespace {

// Above every sprite's order, so a collider wins where both are hit.
constexpr double kColliderOrder = 1e9;

class ColliderPointerTester final : public WorldPointerTester {
 public:
  ColliderPointerTester() { WorldPointerTargets::Add(this); }

  void HitAll(Vector2 p, int layerMask, std::vector<WorldHit>& out) const override {
    if (!Instance<PhysicsWorld>::TryGet()) return;  // a scene without physics has no colliders to ask
    std::vector<Collider2D*> hits = Physics2D::OverlapPointAll(p, layerMask);
    for (size_t i = 0; i < hits.size(); ++i)  // topmost first
      out.push_back(WorldHit{hits[i]->gameObject(), kColliderOrder - static_cast<double>(i), p});
  }

  std::optional<Rect> Bounds(const GameObject* object) const override {
    const Collider2D* c = object ? object->GetComponent<Collider2D>() : nullptr;
    if (!c || !c->isActiveAndEnabled() || c->fixtures().empty()) return std::nullopt;
    b2AABB box = c->fixtures().front()->GetAABB(0);
    for (const b2Fixture* f : c->fixtures()) box.Combine(f->GetAABB(0));
    const float k = 1.0f / Physics2D::kMetresPerUnit;
    return Rect{box.lowerBound.x * k, box.lowerBound.y * k, (box.upperBound.x - box.lowerBound.x) * k,
                (box.upperBound.y - box.lowerBound.y) * k};
  }
};

const ColliderPointerTester gColliderTester;

}  // namespace
}  // namespace lumen
