#pragma once
// One event of the broker, with the rules of every other listener list in the game (Signal's):
// a raise walks the subscriptions as they were when it began, skips those ended meanwhile, and
// skips and drops those whose subscriber object died. Subscribing hands back a Subscription that
// ends the subscription when it is reset or destroyed; components keep it as a member, take it
// in OnEnable and reset it in OnDisable. Main thread only.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/object.h"
#include "platform/core/signal.h"

namespace lumen {

/// A subscription to a BrokerEvent: ends it when reset, destroyed or assigned over. Outliving
/// the event is harmless.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& o) noexcept : link_(std::move(o.link_)), id_(std::exchange(o.id_, 0)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      link_ = std::move(o.link_);
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto l = link_.lock()) l->End(id_);
    link_.reset();
    id_ = 0;
  }
  /// Still subscribed (the event exists and this was not reset).
  bool active() const { return id_ != 0 && !link_.expired(); }

  /// What a subscription is held on: the event's listener list, shared so a handle never
  /// reaches a list that is gone.
  struct Link {
    virtual ~Link() = default;
    virtual void End(ListenerId id) = 0;
  };
  Subscription(std::weak_ptr<Link> link, ListenerId id) : link_(std::move(link)), id_(id) {}

 private:
  std::weak_ptr<Link> link_;
  ListenerId id_ = 0;
};

class EventBroker;

template <class... Args>
class BrokerEvent {
 public:
  using Handler = std::function<void(Args...)>;

  BrokerEvent() = default;
  BrokerEvent(const BrokerEvent&) = delete;
  BrokerEvent& operator=(const BrokerEvent&) = delete;

  /// Calls `handler` on every raise while the handle lives and, when `owner` is given, while
  /// `owner` lives. The same handler subscribed twice runs twice.
  Subscription Subscribe(const Object* owner, Handler handler) {
    const ListenerId id =
        owner ? core_->signal.AddListener(owner, std::move(handler)) : core_->signal.AddListener(std::move(handler));
    return Subscription(core_, id);
  }

  /// `method` of `subscriber`. A subscriber that is an engine Object is owner-checked: once it
  /// is destroyed it is never called, even if its handle was not reset.
  template <class T, class Base>
  Subscription Subscribe(T* subscriber, void (Base::*method)(Args...)) {
    static_assert(std::is_base_of_v<Base, T>, "the method must be the subscriber's own");
    const Object* owner = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) owner = subscriber;
    Base* target = subscriber;
    return Subscribe(owner, [target, method](Args... args) { (target->*method)(static_cast<Args>(args)...); });
  }

  /// Number of subscriptions now (those of subscribers that died leave at the next raise).
  size_t Count() const { return core_->signal.listenerCount(); }

 private:
  friend class EventBroker;

  struct Core final : Subscription::Link {
    Signal<Args...> signal;
    void End(ListenerId id) override { signal.RemoveListener(id); }
  };

  /// Calls every live handler in subscription order; a handler that throws ends the raise.
  void Raise(Args... args) {
    // A handler may end the last subscription of this event; the list stays alive until the
    // raise is over.
    std::shared_ptr<Core> keep = core_;
    keep->signal.Invoke(static_cast<Args>(args)...);
  }

  std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace lumen
