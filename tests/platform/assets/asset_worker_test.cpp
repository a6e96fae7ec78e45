// The asset worker's end: the engine's teardown stops it, so no job runs while the program's
// statics are destroyed; a later job starts it again.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/core/asset_worker.h"
#include "platform/core/engine.h"
#include "platform/core/main_thread_dispatcher.h"

namespace lumen {
namespace {

// Holds the worker inside a job until released, so jobs queue up behind it.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  bool entered = false, open = false;
  void Enter() {
    std::unique_lock lock(m);
    entered = true;
    cv.notify_all();
    cv.wait(lock, [&] { return open; });
  }
  void AwaitEntered() {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return entered; });
  }
  void Open() {
    std::lock_guard lock(m);
    open = true;
    cv.notify_all();
  }
};

// Opens the gate once the last job holding it is destroyed, run or dropped.
struct OpensWhenDropped {
  explicit OpensWhenDropped(Gate* g) : gate(g) {}
  Gate* gate;
  ~OpensWhenDropped() { gate->Open(); }
};

TEST(AssetWorkerTest, TheLastEngineStopsTheWorkerDroppingWhatHasNotStarted) {
  DispatchQueue queue;
  DispatchScope scope(queue);
  Gate gate;
  std::atomic<int> ran{0};
  {
    Engine engine;
    Instance<AssetWorker>::Require().Run<int>([&] { ++ran; gate.Enter(); return 0; }, [](int&) {});
    gate.AwaitEntered();
    auto token = std::make_shared<OpensWhenDropped>(&gate);
    for (int i = 0; i < 5; ++i) Instance<AssetWorker>::Require().Run<int>([&, token] { return ++ran; }, [](int&) {});
  }  // ~Engine: the queued jobs are dropped (which opens the gate), the running one ends, the thread is joined
  gate.Open();
  Instance<AssetWorker>::Require().Drain();
  EXPECT_EQ(ran.load(), 1) << "jobs queued when the engine ended still ran";
  EXPECT_EQ(queue.Pending(), 0u) << "a completion of a finished run was handed over";

  // A later engine's jobs start the worker again and complete on the main thread.
  Engine engine;
  int delivered = 0;
  Instance<AssetWorker>::Require().Run<int>([] { return 7; }, [&](int& v) { delivered = v; });
  Instance<AssetWorker>::Require().Drain();
  queue.RunPending();
  EXPECT_EQ(delivered, 7);
}

TEST(AssetWorkerTest, AnInnerEngineEndingLeavesTheOuterEnginesJobsAlone) {
  DispatchQueue queue;
  DispatchScope scope(queue);
  Engine outer;
  {
    Engine inner;
  }
  int delivered = 0;
  Instance<AssetWorker>::Require().Run<int>([] { return 3; }, [&](int& v) { delivered = v; });
  Instance<AssetWorker>::Require().Drain();
  queue.RunPending();
  EXPECT_EQ(delivered, 3);
}

}  // namespace
}  // namespace lumen
