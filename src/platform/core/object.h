#pragma once
// Every scene object and component is an Object with a generational id. References kept across
// frames are Ref<T> handles that read as null once their target is destroyed.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/slot_table.h"

namespace lumen {

struct ObjectId {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return index != 0; }
};

class Object;

namespace detail {
struct RegistrySlot {
  Object* object = nullptr;
  bool destroyed = false;
};
}  // namespace detail

/// The id pool behind Ref<T>. Main thread only.
class ObjectRegistry {
 public:
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
  /// Marks the object as destroyed: every handle to it reads null from now on.
  static void MarkDestroyed(ObjectId id);
  /// The live object with this id, or null when it was destroyed or its slot reused.
  static Object* Lookup(ObjectId id) {
    const Slot* s = slots_.Get({id.index, id.generation});
    return s && !s->destroyed ? s->object : nullptr;
  }
  /// The object with this id while it is still in memory, destroyed or not (the destroy queue
  /// finds what it is to carry out this way); null once it was deleted.
  static Object* LookupDestroyed(ObjectId id) {
    const Slot* s = slots_.Get({id.index, id.generation});
    return s ? s->object : nullptr;
  }
  static size_t LiveCount();

 private:
  using Slot = detail::RegistrySlot;
  static inline SlotTable<Slot> slots_;
};

/// Base of GameObject and Component.
class Object {
 public:
  Object() : id_(ObjectRegistry::Register(this)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { ObjectRegistry::Unregister(id_); }

  ObjectId id() const { return id_; }
  /// False from the moment Destroy() is called on it (or an ancestor).
  bool alive() const { return ObjectRegistry::Lookup(id_) == this; }
  virtual std::string GetName() const = 0;

 private:
  ObjectId id_;
};

/// Handle to an Object of type T (or derived). Reads as null once the target is destroyed, as
/// code everywhere tests references to optional collaborators before using them.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : ptr_(p), id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

  T* get() const { return (ptr_ && ObjectRegistry::Lookup(id_)) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  ObjectId id() const { return id_; }

 private:
  T* ptr_ = nullptr;
  ObjectId id_{};
};

/// True when `p` is a live object (null and destroyed objects are not).
inline bool IsAlive(const Object* p) { return p && p->alive(); }

}  // namespace lumen
