/*
 * Checks how the broker's static events treat their subscribers: order, duplicates, removal,
 * exceptions and threads. Small structs subscribe one of their methods, a Call function raises the
 * event, and the test reads what the structs recorded. The events are shared by all the tests here
 * and hold on to their subscribers, so a test has to leave them empty, through Recorder's
 * destructor or by unsubscribing at its end.
 */
#include "meta/events/event_broker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace lumen {
namespace {

// Logs the calls in the order they arrive. Its two handlers write different words, so a test can
// tell which subscription ran.
struct Recorder {
  std::vector<std::string> calls;
  void OnAreaUnlockedHandler(AreaType a) { calls.push_back("unlocked " + AreaTypeName(a)); }
  void Other(AreaType a) { calls.push_back("other " + AreaTypeName(a)); }
  // Removes what is left of this object's subscriptions, including duplicates, before its memory
  // goes. The loop also stops when a pass removes nothing, since the remaining subscriptions then
  // belong to others.
  ~Recorder() {
    while (EventBroker::OnAreaUnlocked.Count() > 0 && Remove()) {
    }
  }
  // Takes away at most one subscription of each handler. Unsubscribe ignores a handler it does not
  // know, so the count shows whether anything went.
  bool Remove() {
    size_t before = EventBroker::OnAreaUnlocked.Count();
    EventBroker::OnAreaUnlocked.Unsubscribe(this, &Recorder::OnAreaUnlockedHandler);
    EventBroker::OnAreaUnlocked.Unsubscribe(this, &Recorder::Other);
    return EventBroker::OnAreaUnlocked.Count() < before;
  }
};

struct Area {
  AreaType type;
  bool unlocked = false;
  void OnAreaUnlockedHandler(AreaType a) {
    if (a == type) unlocked = true;
  }
};

TEST(EventBroker, RaiseWithoutSubscribersDoesNothing) {
  // A leftover subscriber from another test would make this one meaningless, so the empty event is
  // checked first.
  ASSERT_EQ(EventBroker::OnBoxClean.Count(), 0u);
  EventBroker::CallOnBoxClean(AreaType::bedroom, "box_1");
  SubTask s;
  Task t;
  EventBroker::CallDoTask(AreaType::bedroom, t, s, 0, false);
}

TEST(EventBroker, SameHandlerTwiceRunsTwiceAndUnsubscribeRemovesOne) {
  Recorder r;
  EventBroker::OnAreaUnlocked.Subscribe(&r, &Recorder::OnAreaUnlockedHandler);
  EventBroker::OnAreaUnlocked.Subscribe(&r, &Recorder::Other);
  EventBroker::OnAreaUnlocked.Subscribe(&r, &Recorder::OnAreaUnlockedHandler);
  EventBroker::CallOnAreaUnlocked(AreaType::kitchen);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"unlocked kitchen", "other kitchen", "unlocked kitchen"}));

  // The most recent equal subscription goes; another method of the same object is not equal.
  EventBroker::OnAreaUnlocked.Unsubscribe(&r, &Recorder::OnAreaUnlockedHandler);
  r.calls.clear();
  EventBroker::CallOnAreaUnlocked(AreaType::entrance);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"unlocked entrance", "other entrance"}));

  Recorder stranger;
  EventBroker::OnAreaUnlocked.Unsubscribe(&stranger, &Recorder::Other);
  EXPECT_EQ(EventBroker::OnAreaUnlocked.Count(), 2u) << "a handler that is not subscribed is ignored";
}

// Unsubscribes another handler and then itself from inside the raise.
struct Remover {
  Recorder* later = nullptr;
  void OnAreaUnlockedHandler(AreaType) {
    EventBroker::OnAreaUnlocked.Unsubscribe(later, &Recorder::OnAreaUnlockedHandler);
    EventBroker::OnAreaUnlocked.Unsubscribe(this, &Remover::OnAreaUnlockedHandler);
  }
};

TEST(EventBroker, HandlerRemovedDuringARaiseStillRunsInThatRaiseOnly) {
  Recorder later;
  Remover remover{&later};
  // The remover has to be subscribed first, so that it runs while the later handler is still
  // waiting its turn. That handler is called once in the first raise although already removed, and
  // not in the second.
  EventBroker::OnAreaUnlocked.Subscribe(&remover, &Remover::OnAreaUnlockedHandler);
  EventBroker::OnAreaUnlocked.Subscribe(&later, &Recorder::OnAreaUnlockedHandler);
  EventBroker::CallOnAreaUnlocked(AreaType::bedroom);
  EXPECT_EQ(later.calls.size(), 1u);
  EventBroker::CallOnAreaUnlocked(AreaType::bedroom);
  EXPECT_EQ(later.calls.size(), 1u);
  EXPECT_EQ(EventBroker::OnAreaUnlocked.Count(), 0u);
}

// The event reaches both areas, and the comparison in Area's handler keeps the bedroom locked.
TEST(EventBroker, EverySubscriberFiltersForItself) {
  Area bedroom{AreaType::bedroom}, entrance{AreaType::entrance};
  EventBroker::OnAreaUnlocked.Subscribe(&bedroom, &Area::OnAreaUnlockedHandler);
  EventBroker::OnAreaUnlocked.Subscribe(&entrance, &Area::OnAreaUnlockedHandler);
  EventBroker::CallOnAreaUnlocked(AreaType::entrance);
  EXPECT_FALSE(bedroom.unlocked);
  EXPECT_TRUE(entrance.unlocked);
  EventBroker::OnAreaUnlocked.Unsubscribe(&bedroom, &Area::OnAreaUnlockedHandler);
  EventBroker::OnAreaUnlocked.Unsubscribe(&entrance, &Area::OnAreaUnlockedHandler);
}

struct Thrower {
  void OnAreaUnlockedHandler(AreaType) { throw std::runtime_error("boom"); }
};

TEST(EventBroker, ThrowingHandlerEndsTheRaiseAndReachesTheRaiser) {
  Thrower thrower;
  Recorder after;
  EventBroker::OnAreaUnlocked.Subscribe(&thrower, &Thrower::OnAreaUnlockedHandler);
  EventBroker::OnAreaUnlocked.Subscribe(&after, &Recorder::OnAreaUnlockedHandler);
  EXPECT_THROW(EventBroker::CallOnAreaUnlocked(AreaType::bedroom), std::runtime_error);
  // The thrower was subscribed first, so its exception stops the raise before this recorder is
  // reached.
  EXPECT_TRUE(after.calls.empty());
  EventBroker::OnAreaUnlocked.Unsubscribe(&thrower, &Thrower::OnAreaUnlockedHandler);
}

// Counts calls atomically. Relaxed order is enough because no other data depends on the count.
struct Counter {
  std::atomic<int> calls{0};
  void OnBroomCleanHandler(AreaType) { calls.fetch_add(1, std::memory_order_relaxed); }
};

TEST(EventBroker, SubscribingFromOtherThreadsWhileRaisingLosesNoSubscription) {
  constexpr int kThreads = 6;
  constexpr int kRounds = 300;
  // Built at full size at once: a Counter cannot be copied or moved because of its atomic, and the
  // subscriptions need its address to stay put.
  std::vector<Counter> counters(kThreads);
  Counter steady;
  EventBroker::OnBroomClean.Subscribe(&steady, &Counter::OnBroomCleanHandler);

  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value, since the loop changes it while the threads run.
    threads.emplace_back([&, t] {
      // Each round adds two and removes one; every thread ends with kRounds subscriptions.
      for (int i = 0; i < kRounds; ++i) {
        EventBroker::OnBroomClean.Subscribe(&counters[t], &Counter::OnBroomCleanHandler);
        EventBroker::OnBroomClean.Subscribe(&counters[t], &Counter::OnBroomCleanHandler);
        EventBroker::OnBroomClean.Unsubscribe(&counters[t], &Counter::OnBroomCleanHandler);
      }
      finished.fetch_add(1);
    });
  }
  int raises = 0;
  // Keeps raising until the last thread has finished its rounds, so that raises can overlap with
  // changes to the subscriber list.
  while (finished.load() < kThreads) {
    EventBroker::CallOnBroomClean(AreaType::bedroom);
    ++raises;
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(steady.calls.load(), raises) << "the steady subscriber never missed a raise";
  // One steady subscription plus 6 threads with 300 each makes 1801. A lost update would change
  // the total.
  EXPECT_EQ(EventBroker::OnBroomClean.Count(), size_t{1} + kThreads * kRounds);

  // Cleared because the raises above have already counted. A single raise must then call each
  // counter 300 times, once for each subscription it has left.
  for (auto& c : counters) c.calls = 0;
  EventBroker::CallOnBroomClean(AreaType::bedroom);
  for (auto& c : counters) EXPECT_EQ(c.calls.load(), kRounds);

  // Unsubscribe removes one at a time, so it takes 300 calls for each counter to empty the event
  // before the counters are destroyed.
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kRounds; ++i) EventBroker::OnBroomClean.Unsubscribe(&counters[t], &Counter::OnBroomCleanHandler);
  EventBroker::OnBroomClean.Unsubscribe(&steady, &Counter::OnBroomCleanHandler);
  EXPECT_EQ(EventBroker::OnBroomClean.Count(), 0u);
}

}  // namespace
}  // namespace lumen
