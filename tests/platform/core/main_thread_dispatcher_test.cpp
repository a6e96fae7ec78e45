/*
 * Tests the queue that carries work from any thread to whoever calls RunPending. Post appends to
 * the queue currently installed, and RunPending runs what was waiting when it began and returns
 * how many items that was. The fixture installs a queue of its own through a DispatchScope, so
 * tests don't mix their work with the process-wide queue.
 */
#include "platform/core/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/core/log.h"

namespace lumen {
namespace {

class MainThreadDispatcherTest : public ::testing::Test {
 protected:
  DispatchQueue queue_;
  // Must stay below queue_: members are destroyed in reverse order, so the scope is undone while
  // the queue it refers to still exists.
  DispatchScope scope_{queue_};
  std::vector<int> ran_;
};

TEST_F(MainThreadDispatcherTest, RunsInPostingOrder) {
  for (int i = 0; i < 5; ++i) MainThreadDispatcher::Post([this, i] { ran_.push_back(i); });
  // An empty function is dropped when posted, so six posts leave five pending.
  MainThreadDispatcher::Post(nullptr);
  EXPECT_EQ(queue_.Pending(), 5u);
  EXPECT_EQ(MainThreadDispatcher::RunPending(), 5u);
  EXPECT_EQ(ran_, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(MainThreadDispatcher::RunPending(), 0u);
}

TEST_F(MainThreadDispatcherTest, TakesPostsFromManyThreads) {
  constexpr int kThreads = 4, kEach = 1000;
  std::vector<std::pair<int, int>> got;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &got] {
      // The posted work, not the thread, touches got. It runs later in RunPending on the test's
      // thread, so the vector needs no lock.
      for (int i = 0; i < kEach; ++i) MainThreadDispatcher::Post([t, i, &got] { got.emplace_back(t, i); });
    });
  // Joining first guarantees that all 4000 posts are queued, which makes the exact count below
  // valid.
  for (auto& th : threads) th.join();

  EXPECT_EQ(MainThreadDispatcher::RunPending(), static_cast<size_t>(kThreads * kEach));
  ASSERT_EQ(got.size(), static_cast<size_t>(kThreads * kEach));
  // Interleaving between threads is free; each thread's own posts keep their order.
  std::vector<int> next(kThreads, 0);
  // next[t] is the index expected from thread t. The sequence (0,0), (2,0), (0,1) passes, while
  // (0,1) ahead of (0,0) fails.
  for (auto [t, i] : got) EXPECT_EQ(i, next[t]++);
}

TEST_F(MainThreadDispatcherTest, WorkPostedWhileRunningWaitsForTheNextFrame) {
  MainThreadDispatcher::Post([this] {
    ran_.push_back(1);
    MainThreadDispatcher::Post([this] { ran_.push_back(2); });
  });
  EXPECT_EQ(MainThreadDispatcher::RunPending(), 1u);
  EXPECT_EQ(ran_, std::vector<int>{1});
  EXPECT_EQ(MainThreadDispatcher::RunPending(), 1u);
  EXPECT_EQ(ran_, (std::vector<int>{1, 2}));
}

TEST_F(MainThreadDispatcherTest, AThrowingContinuationIsLoggedAndTheOthersStillRun) {
  Log::Capture log;
  MainThreadDispatcher::Post([this] { ran_.push_back(1); });
  MainThreadDispatcher::Post([] { throw std::runtime_error("purchase callback broke"); });
  // Not a std::exception, so it has no message to log; it must still be caught and counted as an
  // error.
  MainThreadDispatcher::Post([] { throw 42; });
  MainThreadDispatcher::Post([this] { ran_.push_back(2); });
  EXPECT_EQ(MainThreadDispatcher::RunPending(), 4u);
  EXPECT_EQ(ran_, (std::vector<int>{1, 2}));
  auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("purchase callback broke"), std::string::npos);
}

TEST_F(MainThreadDispatcherTest, ANestedRunPendingRunsNothing) {
  Log::Capture log;
  // Starts at a value the nested call can't return here, so reading 0 later proves that the call
  // ran.
  std::size_t nested = 99;
  MainThreadDispatcher::Post([&] { nested = MainThreadDispatcher::RunPending(); });
  MainThreadDispatcher::Post([this] { ran_.push_back(1); });
  EXPECT_EQ(MainThreadDispatcher::RunPending(), 2u);
  EXPECT_EQ(nested, 0u);
  EXPECT_EQ(ran_, std::vector<int>{1});
  EXPECT_EQ(log.Errors().size(), 1u);
}

// Uses no fixture, because that would already have replaced the process queue this test wants to
// see restored.
TEST(MainThreadDispatcherScopeTest, ScopeRestoresTheProcessQueue) {
  DispatchQueue& process = Instance<DispatchQueue>::Require();
  {
    DispatchQueue mine;
    DispatchScope scope(mine);
    EXPECT_EQ(&Instance<DispatchQueue>::Require(), &mine);
  }
  EXPECT_EQ(&Instance<DispatchQueue>::Require(), &process);
}

}  // namespace
}  // namespace lumen
