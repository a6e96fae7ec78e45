/*
 * Converts positions, rotations and scales between an object's own space and the world by walking
 * up its parents on each call. Only local values are stored, so the world setters work out the
 * local value that gives the requested result under the present parent. The hierarchy itself is
 * held by GameObject, which the parent, child and sibling calls go through.
 */
#include "platform/core/transform.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace lumen {
namespace {
Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * Mathf::Deg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
Vector3 Mul(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? p->transform() : nullptr;
}

// Scales, rotates, then moves, and hands the result to the parent. With scale 2, rotation 90 and
// position (5, 0), local (1, 0) becomes (2, 0), (0, 2), then (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = Rotate(Mul(local, localScale_), localEuler_.z) + localPosition_;
  return parent() ? parent()->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost parent first. An axis with zero scale cannot
// be inverted and gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent() ? parent()->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_, -localEuler_.z);
  auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
  return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

Vector3 Transform::position() const { return parent() ? parent()->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
  localPosition_ = parent() ? parent()->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const { return localEuler_.z + (parent() ? parent()->rotationZ() : 0.0f); }

// A plain sum up the chain, not wrapped: 270 under a parent at 180 reads 450.
Vector3 Transform::eulerAngles() const {
  Vector3 e = localEuler_;
  for (Transform* p = parent(); p; p = p->parent()) e += p->localEuler_;
  return e;
}

void Transform::SetEulerAngles(Vector3 world) {
  Vector3 up = parent() ? parent()->eulerAngles() : Vector3{};
  localEuler_ = world - up;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent()) s = Mul(s, p->localScale_);
  return s;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject();
  // World values depend on the parent chain, so they must be read before Reparent changes it.
  Vector3 worldPos = position();
  Vector3 worldEuler = eulerAngles();
  Vector3 worldScale = lossyScale();
  go->Reparent(newParent ? newParent->gameObject() : nullptr, newParent ? newParent->gameObject()->scene() : go->scene());
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerAngles(worldEuler);
    Vector3 up = parent() ? parent()->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 gives local 3; where the parent's is 0, the world
    // scale is kept as the local one.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {div(worldScale.x, up.x), div(worldScale.y, up.y), div(worldScale.z, up.z)};
  }
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& kids = gameObject()->children();
  if (index < 0 || static_cast<size_t>(index) >= kids.size()) return nullptr;
  return kids[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* go = gameObject()->FindByPath(path);
  return go ? go->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
  GameObject* go = gameObject();
  // An object without a parent is ordered among its scene's roots.
  const auto& list = go->parent() ? go->parent()->children() : go->scene()->roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == go) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  go->Reparent(go->parent(), go->scene(), index);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(-1); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

}  // namespace lumen
