#pragma once
// Class-wide instance of a long-lived component ("GameManager::instance", "UIManager::instance").
// It is a checked handle: it reads null from the moment the component or its object is
// destroyed, not only after OnDestroy at the end of the frame.
//
//   static inline Instance<GameManager> instance;   // in the class
//   instance = this;                                 // in Awake
//   if (instance == this) instance = nullptr;        // in OnDestroy (optional: it reads null)
#include <cstddef>

#include "platform/core/object.h"

namespace lumen {

template <class T>
class Instance {
 public:
  Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  /// Publishes `p` (or clears with null). Main thread only.
  Instance& operator=(T* p) {
    ref_ = Ref<T>(p);
    return *this;
  }
  Instance& operator=(std::nullptr_t) {
    ref_ = Ref<T>();
    return *this;
  }

  /// The live instance or null; checked on every use.
  T* get() const { return ref_.get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }  // NOLINT: reads like the plain pointer it replaces

 private:
  Ref<T> ref_;
};

}  // namespace lumen
