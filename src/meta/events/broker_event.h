#pragma once
// One event of the broker: a list of (subscriber, method) handlers. Subscribing and
// unsubscribing replace the whole list with compare-and-swap, so they are safe from any thread;
// a raise walks the list as it was when the raise began.
#include <atomic>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <vector>

namespace lumen {

class EventBroker;

template <class... Args>
class BrokerEvent {
 public:
  BrokerEvent() = default;
  BrokerEvent(const BrokerEvent&) = delete;
  BrokerEvent& operator=(const BrokerEvent&) = delete;

  /// Appends `method` of `subscriber`; the same handler added twice runs twice. The subscriber
  /// must unsubscribe before it is destroyed.
  template <class T>
  void Subscribe(T* subscriber, void (T::*method)(Args...)) {
    Handler h = Make(subscriber, method);
    Update([&](const List* old) {
      auto next = old ? std::make_shared<List>(*old) : std::make_shared<List>();
      next->push_back(h);
      return next;
    });
  }

  /// Removes the most recently added subscription of `method` on `subscriber`; ignored when
  /// there is none.
  template <class T>
  void Unsubscribe(T* subscriber, void (T::*method)(Args...)) {
    Handler h = Make(subscriber, method);
    Update([&](const List* old) -> std::shared_ptr<List> {
      if (!old) return nullptr;
      for (auto it = old->rbegin(); it != old->rend(); ++it) {
        if (!it->SameAs(h)) continue;
        auto next = std::make_shared<List>(*old);
        next->erase(next->begin() + (std::distance(it, old->rend()) - 1));
        return next;
      }
      return nullptr;
    });
  }

  /// Number of subscriptions now.
  size_t Count() const {
    auto list = list_.load();
    return list ? list->size() : 0;
  }

 private:
  friend class EventBroker;

  // Room for any pointer to member function of the Itanium C++ ABI (pointer + adjustment).
  struct Probe {
    void F();
  };
  using MethodBytes = unsigned char[sizeof(void (Probe::*)())];

  struct Handler {
    void* subscriber = nullptr;
    const std::type_info* type = nullptr;
    MethodBytes method{};
    void (*invoke)(const Handler&, Args...) = nullptr;

    bool SameAs(const Handler& o) const {
      return subscriber == o.subscriber && *type == *o.type && std::memcmp(method, o.method, sizeof method) == 0;
    }
  };
  using List = std::vector<Handler>;

  template <class T>
  static Handler Make(T* subscriber, void (T::*method)(Args...)) {
    static_assert(sizeof method <= sizeof(MethodBytes), "unsupported pointer to member size");
    Handler h;
    h.subscriber = subscriber;
    h.type = &typeid(T);
    std::memcpy(h.method, &method, sizeof method);
    h.invoke = [](const Handler& self, Args... args) {
      void (T::*m)(Args...);
      std::memcpy(&m, self.method, sizeof m);
      (static_cast<T*>(self.subscriber)->*m)(static_cast<Args>(args)...);
    };
    return h;
  }

  // Builds the next list from the current one and swaps it in, retrying when another thread
  // swapped first. `build` returns null to leave the list as it is.
  template <class Build>
  void Update(Build build) {
    auto current = list_.load();
    for (;;) {
      std::shared_ptr<const List> next = build(current.get());
      if (!next) return;
      if (list_.compare_exchange_weak(current, next)) return;
    }
  }

  /// Calls every handler in subscription order; a handler that throws ends the raise.
  void Raise(Args... args) const {
    auto list = list_.load();
    if (!list) return;
    for (const Handler& h : *list) h.invoke(h, static_cast<Args>(args)...);
  }

  std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace lumen
