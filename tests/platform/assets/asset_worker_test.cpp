// The asset worker's end: the engine's teardown stops it, so no job runs while the program's
// statics are destroyed; a later job starts it again.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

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

// The worker's delivery set back to the default however a test ends.
class AssetWorkerDeliveryTest : public ::testing::Test {
 protected:
  DispatchQueue queue;
  DispatchScope scope{queue};
  Engine engine;
  AssetWorker& worker = Instance<AssetWorker>::Require();
  ~AssetWorkerDeliveryTest() override {
    worker.Drain();
    worker.SetDelivery(AssetWorker::Delivery::FrameLocked);
    worker.SetThreaded(true);
  }
};

TEST_F(AssetWorkerDeliveryTest, AFrameLockedFrameWaitsForTheWorkAskedBeforeIt) {
  // The job is held until the frame has begun, so a frame that does not wait starts without it.
  Gate gate;
  int delivered = 0;
  worker.Run<int>(
      [&] {
        gate.Enter();
        // Work enough that a frame which does not wait is well under way before it ends.
        unsigned x = 1;
        for (int i = 0; i < 20'000'000; ++i) x = x * 1664525u + 1013904223u;
        return x != 0 ? 5 : 6;
      },
      [&](int& v) { delivered = v; });
  gate.AwaitEntered();
  gate.Open();
  engine.StepFrames(1);
  EXPECT_EQ(delivered, 5) << "the result arrives the frame after it was asked for";
}

TEST_F(AssetWorkerDeliveryTest, CompletionsRunInTheOrderTheJobsWerePostedOnEitherPath) {
  for (bool threaded : {true, false}) {
    SCOPED_TRACE(threaded ? "on the worker thread" : "without a thread");
    worker.SetThreaded(threaded);
    std::vector<int> order;
    for (int i = 0; i < 6; ++i) worker.Run<int>([i] { return i; }, [&](int& v) { order.push_back(v); });
    EXPECT_TRUE(order.empty()) << "never inside Run";
    engine.StepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  }
}

TEST_F(AssetWorkerDeliveryTest, AWindowsFrameTakesWhatIsReadyAndNeverWaits) {
  worker.SetDelivery(AssetWorker::Delivery::WhenReady);
  Gate gate;
  int delivered = 0;
  worker.Run<int>([&] { gate.Enter(); return 9; }, [&](int& v) { delivered = v; });
  gate.AwaitEntered();
  engine.StepFrames(3);
  EXPECT_EQ(delivered, 0) << "the job is still held";
  gate.Open();
  worker.Drain();
  engine.StepFrames(1);
  EXPECT_EQ(delivered, 9);
}

}  // namespace
}  // namespace lumen
