/*
 * Keeps the list of registered drawables and hands out a filtered, sorted copy for drawing.
 */
#include "platform/render/world_drawable.h"

#include <algorithm>

namespace lumen {

namespace {
std::vector<WorldDrawable*>& Registered() {
  static std::vector<WorldDrawable*> v;
  return v;
}
uint64_t gSeq = 0;
}  // namespace

WorldDrawable::~WorldDrawable() { Unregister(); }

void WorldDrawable::Register() {
  // The number is given once, at the first registration, so disabling and enabling again does not
  // move a drawable among its equals.
  if (seq_ == 0) seq_ = ++gSeq;
  auto& r = Registered();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void WorldDrawable::Unregister() { std::erase(Registered(), this); }

std::vector<WorldDrawable*> WorldDrawable::Sorted() {
  std::vector<WorldDrawable*> out;
  out.reserve(Registered().size());
  for (WorldDrawable* d : Registered())
    if (d->drawable()) out.push_back(d);
  // Smaller values come first and are painted over by later ones.
  std::stable_sort(out.begin(), out.end(), [](const WorldDrawable* a, const WorldDrawable* b) {
    if (a->sortingLayerOf() != b->sortingLayerOf()) return a->sortingLayerOf() < b->sortingLayerOf();
    if (a->sortingOrderOf() != b->sortingOrderOf()) return a->sortingOrderOf() < b->sortingOrderOf();
    return a->creationOrder() < b->creationOrder();
  });
  return out;
}

}  // namespace lumen
