#pragma once
// The one way to reach a single object of a kind, Instance<T>::Require() (checked: throws
// MissingInstance naming T) and Instance<T>::TryGet() (null when there is none):
//   Instance<Engine>::Require().StepFrames(2);
//   if (auto* audio = Instance<AudioSystem>::TryGet()) audio->StopAll();
//
// A kind the engine owns says where its one object is with a private
//   friend class Instance<T>;  static T* FindInstance(bool create);
// where `create` asks it to make the object if it makes its own (an engine system added to the
// running engine on first use, a service read from its settings). A long-lived component keeps
// a class-wide instance instead, a checked handle that reads null from the moment the component
// or its object is destroyed, not only after OnDestroy at the end of the frame:
//   static inline Instance<GameManager> instance;   // in the class
//   instance = this;                                 // in Awake
//   if (instance == this) instance = nullptr;        // in OnDestroy (optional: it reads null)
#include <cstddef>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "platform/core/object.h"

namespace lumen {

/// Instance<T>::Require() found no T.
class MissingInstance : public std::logic_error {
 public:
  explicit MissingInstance(const std::type_info& type, const char* hint = nullptr);
};

template <class T>
class Instance {
 public:
  /// The one T; made now where T makes its own. Throws MissingInstance naming T otherwise.
  static T& Require() {
    if (T* p = Find(true)) return *p;
    if constexpr (requires { T::kMissingInstanceHint; }) throw MissingInstance(typeid(T), T::kMissingInstanceHint);
    else throw MissingInstance(typeid(T));
  }
  /// The one T, or null; never makes one.
  static T* TryGet() { return Find(false); }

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
  static T* Find(bool create) {
    if constexpr (requires { T::FindInstance(create); }) return T::FindInstance(create);
    else return T::instance.get();
  }
  Ref<T> ref_;
};

}  // namespace lumen
