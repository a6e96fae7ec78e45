/*
 * Hands out generational ids from one shared slot table; once a slot is freed, ids that carry its
 * old serial find nothing.
 */
#include "platform/core/object.h"

namespace lumen {

ObjectId ObjectRegistry::Register(Object* object) {
  const auto key = slots_.Allocate();
  slots_.At(key.index).object = object;
  return {key.index, key.serial};
}

void ObjectRegistry::Unregister(ObjectId id) {
  if (slots_.Get({id.index, id.generation})) slots_.Free(id.index);
}

void ObjectRegistry::MarkDestroyed(ObjectId id) {
  if (Slot* s = slots_.Get({id.index, id.generation})) s->destroyed = true;
}

size_t ObjectRegistry::LiveCount() {
  size_t n = 0;
  // Slot 0 is never live, and a serial of 0 marks a free slot.
  for (uint32_t i = 1; i < slots_.end(); ++i)
    if (slots_.SerialAt(i) != 0 && !slots_.At(i).destroyed) ++n;
  return n;
}

}  // namespace lumen
