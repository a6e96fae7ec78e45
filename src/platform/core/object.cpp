#include "platform/core/object.h"

namespace lumen {

ObjectId ObjectRegistry::Register(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.object = object;
  s.destroyed = false;
  return {index, s.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  if (s.generation != id.generation) return;
  s.object = nullptr;
  s.destroyed = false;
  ++s.generation;  // every handle to the old occupant now misses
  free_.push_back(id.index);
}

void ObjectRegistry::MarkDestroyed(ObjectId id) {
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  if (s.generation == id.generation) s.destroyed = true;
}

size_t ObjectRegistry::LiveCount() {
  size_t n = 0;
  for (const Slot& s : slots_)
    if (s.object && !s.destroyed) ++n;
  return n;
}

}  // namespace lumen
