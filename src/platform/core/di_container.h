#pragma once
// Dependency injection: instances bound by type; components receive them through their
// registered Construct/Init operation before they wake.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/core/component.h"

namespace lumen {

struct DiError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class DiContainer {
 public:
  /// A container that falls back to `parent` for types it does not bind itself.
  explicit DiContainer(const DiContainer* parent = nullptr) : parent_(parent) {}

  /// Binds a plain instance (not owned) as T.
  template <class T>
  void Bind(T* instance) {
    entries_[std::type_index(typeid(T))] = Entry{instance, nullptr, {}};
  }
  /// Binds a component as the type `type` (checked when resolved); read as null once destroyed.
  void BindComponent(std::type_index type, Component* c) { entries_[type] = Entry{nullptr, c, c->id()}; }
  template <class T>
  void Unbind() {
    entries_.erase(std::type_index(typeid(T)));
  }

  template <class T>
  T* TryResolve() const {
    for (const DiContainer* c = this; c; c = c->parent_) {
      auto it = c->entries_.find(std::type_index(typeid(T)));
      if (it == c->entries_.end()) continue;
      const Entry& e = it->second;
      if (e.component) return ObjectRegistry::Lookup(e.id) ? dynamic_cast<T*>(e.component) : nullptr;
      return static_cast<T*>(e.instance);
    }
    return nullptr;
  }
  /// The bound T; throws DiError naming the type when there is none.
  template <class T>
  T* Resolve() const {
    if (T* p = TryResolve<T>()) return p;
    throw DiError(std::string("no binding for ") + TypeName(typeid(T)));
  }
  static std::string TypeName(const std::type_info& t);

 private:
  struct Entry {
    void* instance;
    Component* component;
    ObjectId id;
  };
  const DiContainer* parent_;
  std::unordered_map<std::type_index, Entry> entries_;
};

}  // namespace lumen
