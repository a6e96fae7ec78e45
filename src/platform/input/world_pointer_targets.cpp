/*
 * Keeps the list of registered testers and puts pointer and shape questions to them. Hits from all
 * testers are merged and sorted front to back, while Bounds takes the first tester's answer. The
 * list holds plain pointers, so a tester must be removed before it dies.
 */
#include "platform/input/world_pointer_targets.h"

#include <algorithm>

namespace lumen {

namespace {
// Built on first use, so a tester may register during static initialisation.
std::vector<const WorldPointerTester*>& Testers() {
  static std::vector<const WorldPointerTester*> v;
  return v;
}
}  // namespace

void WorldPointerTargets::Add(const WorldPointerTester* t) {
  if (std::find(Testers().begin(), Testers().end(), t) == Testers().end()) Testers().push_back(t);
}
void WorldPointerTargets::Remove(const WorldPointerTester* t) { std::erase(Testers(), t); }

std::vector<WorldHit> WorldPointerTargets::All(Vector2 p, int layerMask) {
  std::vector<WorldHit> hits;
  for (const auto* t : Testers()) t->HitAll(p, layerMask, hits);
  // Equal orders keep registration order: of hits with orders 3, 5 and 5, Topmost returns the
  // first 5.
  std::stable_sort(hits.begin(), hits.end(), [](const WorldHit& a, const WorldHit& b) { return a.order > b.order; });
  return hits;
}

std::optional<WorldHit> WorldPointerTargets::Topmost(Vector2 p, int layerMask) {
  auto hits = All(p, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::optional<Rect> WorldPointerTargets::Bounds(const GameObject* object) {
  for (const auto* t : Testers())
    if (auto b = t->Bounds(object)) return b;
  return std::nullopt;
}

std::vector<std::vector<Vector2>> WorldPointerTargets::Outlines() {
  std::vector<std::vector<Vector2>> out;
  for (const auto* t : Testers()) t->Outlines(out);
  return out;
}

}  // namespace lumen
