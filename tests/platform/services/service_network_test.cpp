/*
 * Checks the path of a service answer: it waits out its latency in engine time, runs on the
 * network thread and posts its result to the main thread, which picks it up during a frame.
 * Nothing arrives unless the engine is stepped, so each test controls exactly when answers can
 * land.
 */
#include "platform/services/service_network.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/engine_fixture.h"
#include "platform/core/main_thread_dispatcher.h"
#include "platform/services/service_call.h"

namespace lumen::testing {
namespace {

class ServiceNetworkTest : public EngineTest {
 public:
  DispatchQueue queue;
  DispatchScope scope{queue};
};

TEST_F(ServiceNetworkTest, AnswersRunOnTheNetworkThreadAfterTheirLatencyAndReachTheMainThreadInOrder) {
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> order;
  std::vector<std::thread::id> workers;
  std::vector<std::thread::id> mains;
  auto& network = Instance<ServiceNetwork>::Require();
  for (auto [latency, tag] : {std::pair{0.5, 2}, std::pair{0.1, 1}, std::pair{0.5, 3}})
    network.Send(latency, [&, tag = tag] {
      workers.push_back(std::this_thread::get_id());
      MainThreadDispatcher::Post([&, tag] {
        order.push_back(tag);
        mains.push_back(std::this_thread::get_id());
      });
    });
  // At 0.4 s only the 0.1 s answer is due; at 0.6 s both 0.5 s answers are, and they keep the
  // order in which they were sent.
  engine.StepSeconds(0.4);
  EXPECT_EQ(order, (std::vector<int>{1}));
  engine.StepSeconds(0.2);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  for (auto id : workers) EXPECT_NE(id, mainThread);
  for (auto id : mains) EXPECT_EQ(id, mainThread);
  EXPECT_EQ(network.InFlight(), 0u);
}

TEST_F(ServiceNetworkTest, WorkPostedFromAnotherThreadRunsAtTheNextFrame) {
  const auto mainThread = std::this_thread::get_id();
  std::thread::id ranOn;
  std::thread poster([&] { MainThreadDispatcher::Post([&] { ranOn = std::this_thread::get_id(); }); });
  poster.join();
  EXPECT_EQ(ranOn, std::thread::id());
  engine.StepFrames(1);
  EXPECT_EQ(ranOn, mainThread);
}

TEST_F(ServiceNetworkTest, AnswerOfAServiceThatIsGoneIsDropped) {
  bool ran = false;
  {
    AliveToken token;
    // The token dies with this block, before any frame has run, so the answer finds its owner
    // gone.
    AnswerOnMain(0, token.watch(), [&] { ran = true; });
  }
  engine.StepFrames(3);
  EXPECT_FALSE(ran);
}

// Uses no fixture because the engine has to be destroyed inside the test, while the queue and the
// flag outlive it.
TEST(ServiceNetworkShutdown, PendingRequestsAreDroppedWhenTheEngineGoes) {
  DispatchQueue queue;
  DispatchScope scope(queue);
  bool ran = false;
  {
    Engine engine;
    Instance<ServiceNetwork>::Require().Send(10, [&] { ran = true; });
    engine.StepFrames(2);
  }
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace lumen::testing
