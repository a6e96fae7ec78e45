#pragma once
// Listener lists for engine and widget events. Invoke runs over the list as it was when the
// call began; listeners removed meanwhile are skipped, and so are listeners whose owner died
// (those leave the list when it is next raised).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace lumen {

using ListenerId = uint64_t;

template <class... A>
class Signal {
 public:
  using Listener = std::function<void(A...)>;

  /// Adds a listener; the returned id removes it again.
  ListenerId AddListener(Listener l) { return Add(std::move(l), ObjectId{}); }
  /// A listener that is dropped once `owner` is destroyed.
  ListenerId AddListener(const Object* owner, Listener l) { return Add(std::move(l), owner ? owner->id() : ObjectId{}); }
  void RemoveListener(ListenerId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if ((*it)->id == id) {
        (*it)->removed = true;
        entries_.erase(it);
        return;
      }
  }
  /// Removes every listener added with AddListener.
  void RemoveAllListeners() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  size_t listenerCount() const { return entries_.size(); }

  void Invoke(A... args) {
    if (entries_.empty()) return;
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) {
      const bool dead = e->owner && !ObjectRegistry::Lookup(e->owner);
      if (dead) e->removed = true;
      return dead;
    });
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (e->removed) continue;
      if (e->owner && !ObjectRegistry::Lookup(e->owner)) continue;
      e->fn(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
    ObjectId owner;
    bool removed = false;
  };
  ListenerId Add(Listener l, ObjectId owner) {
    auto e = std::make_shared<Entry>(Entry{++nextId_, std::move(l), owner});
    entries_.push_back(e);
    return e->id;
  }
  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId nextId_ = 0;
};

}  // namespace lumen
