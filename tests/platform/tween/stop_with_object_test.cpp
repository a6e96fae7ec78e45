// Everything an object started stops with it: routines, tweens, named delayed calls, timers.
#include <gtest/gtest.h>

#include "platform/core/reflection.h"
#include "platform/core/signal.h"
#include "platform/core/timer.h"
#include "tween_fixture.h"

namespace lumen::testing {
namespace {

// The counter is static, so it outlives any one worker and can still be read after Destroy has
// taken the component away.
class Worker : public Behaviour {
 public:
  static inline int calls = 0;
  void Work() { ++calls; }
};
// The string registered here is the one the tests pass to Invoke, InvokeRepeating and IsInvoking,
// so both sides must change together.
LUMEN_COMPONENT(Worker) {
  t.Base<Behaviour>();
  t.Method("Work", &Worker::Work);
}

// It counts before its first wait and never finishes by itself, so a count that stands still means
// something stopped it.
Routine Loop() {
  for (;;) {
    ++Worker::calls;
    co_await NextFrame{};
  }
}

enum class Started { Routine, Tween, DelayedCall, RepeatingCall, Timer };
enum class Destroyed { Component, Object, Ancestor };

struct StopCase {
  const char* name;
  Started started;
  Destroyed destroyed;
};

class StopsWithItsObject : public TweenTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopsWithItsObject, NeverRunsAgainFromTheFrameOfDestroy) {
  // Three levels, root, holder and worker, give each Destroyed value something different to
  // destroy above or at the same component.
  auto* root = GameObject::Create("Root");
  auto* holder = GameObject::Create("Holder", root->transform());
  auto* worker = holder->AddComponent<Worker>();
  // Static state carries over from the case run before, so it has to be cleared here.
  Worker::calls = 0;
  switch (GetParam().started) {
    case Started::Routine: worker->StartCoroutine(Loop()); break;
    case Started::Tween:
      // At 10 seconds this tween far outlasts the 1.1 seconds stepped in the test, so it cannot
      // simply have run out.
      FloatTo(100, 10).SetTarget(worker).OnUpdate([] { ++Worker::calls; });
      break;
    case Started::DelayedCall: worker->Invoke("Work", 0.05f); break;
    case Started::RepeatingCall: worker->InvokeRepeating("Work", 0.05f, 0.05f); break;
    case Started::Timer: Timer::Schedule(worker, 0.05f, [] { ++Worker::calls; }); break;
  }
  engine.StepSeconds(0.1);
  ASSERT_GT(Worker::calls, 0) << "it runs while its object lives";
  const int before = Worker::calls;
  switch (GetParam().destroyed) {
    case Destroyed::Component: Destroy(worker); break;
    case Destroyed::Object: Destroy(holder); break;
    case Destroyed::Ancestor: Destroy(root); break;
  }
  // No frame has been stepped since Destroy, so the tween must already be gone from lookups and
  // from the count, not just at the next update.
  if (GetParam().started == Started::Tween) {
    EXPECT_FALSE(Instance<TweenSystem>::Require().IsTweening(worker));
    EXPECT_EQ(Instance<TweenSystem>::Require().TotalPlaying(), 0);
  }
  // A surviving 0.05 second repeat would fire about twenty more times in this second, and a
  // surviving routine would count in each frame.
  engine.StepSeconds(1);
  EXPECT_EQ(Worker::calls, before);
  EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, StopsWithItsObject,
    ::testing::Values(StopCase{"RoutineComponent", Started::Routine, Destroyed::Component},
                      StopCase{"RoutineAncestor", Started::Routine, Destroyed::Ancestor},
                      StopCase{"TweenComponent", Started::Tween, Destroyed::Component},
                      StopCase{"TweenObject", Started::Tween, Destroyed::Object},
                      StopCase{"TweenAncestor", Started::Tween, Destroyed::Ancestor},
                      StopCase{"DelayedCallObject", Started::DelayedCall, Destroyed::Object},
                      StopCase{"RepeatingCallComponent", Started::RepeatingCall, Destroyed::Component},
                      StopCase{"RepeatingCallAncestor", Started::RepeatingCall, Destroyed::Ancestor},
                      StopCase{"TimerObject", Started::Timer, Destroyed::Object}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DeactivationStopsOnlyTheTweensThatAskForIt) {
  auto* screen = GameObject::Create("Screen");
  auto* label = GameObject::Create("Label", screen->transform());
  float asked = 0, notAsked = 0;
  // Both tweens have the same end, duration and target, so they hold equal values until the
  // deactivation, and only the flag can set them apart.
  Recorded(FloatTo(10, 1, &asked).SetTarget(label->transform()).SetStopOnDeactivate(), "asked");
  Recorded(FloatTo(10, 1, &notAsked).SetTarget(label->transform()), "plain");
  PlaySeconds(0.25);
  screen->SetActive(false);  // the parent: the label leaves the active hierarchy with it
  // The kill notice is expected before another frame is stepped, and without a complete notice.
  EXPECT_EQ(events, (std::vector<std::string>{"asked:start", "plain:start", "asked:kill"}));
  // About 2.5, a quarter of the way to 10. The plain tween reaches about 5 in the next quarter
  // second.
  const float stoppedAt = asked;
  PlaySeconds(0.25);
  EXPECT_EQ(asked, stoppedAt);
  EXPECT_GT(notAsked, stoppedAt) << "the other tween plays on while its object is inactive";
  screen->SetActive(true);
  PlaySeconds(0.25);
  EXPECT_EQ(asked, stoppedAt) << "a stopped tween does not resume on reactivation";
}

TEST_F(TweenTest, StopOnDeactivateCanBeTurnedOffAgain) {
  auto* go = GameObject::Create("Go");
  float v = 0;
  // The later call wins: the flag is set and then cleared on the same tween.
  FloatTo(10, 1, &v).SetTarget(go).SetStopOnDeactivate().SetStopOnDeactivate(false);
  PlaySeconds(0.1);
  go->SetActive(false);
  PlaySeconds(0.1);
  // Six frames bring v to about 1 before the deactivation and six more to about 2, so a tween
  // stopped there would fail this.
  EXPECT_GT(v, 1.0f);
}

TEST_F(EngineTest, NamedDelayedCallsSurviveDeactivationButRoutinesDoNot) {
  auto* go = GameObject::Create("Go");
  auto* worker = go->AddComponent<Worker>();
  Worker::calls = 0;
  worker->StartCoroutine(Loop());
  worker->Invoke("Work", 0.5f);
  // Taken after StartCoroutine, so a count made while the routine starts is not mistaken for the
  // delayed call.
  const int afterStart = Worker::calls;
  go->SetActive(false);
  engine.StepSeconds(1);
  EXPECT_EQ(Worker::calls, afterStart + 1) << "only the delayed call ran";
  // A one-shot call is no longer pending once it has run.
  EXPECT_FALSE(worker->IsInvoking());
}

TEST_F(EngineTest, StopAllCoroutinesLeavesNamedDelayedCalls) {
  auto* worker = GameObject::Create("Go")->AddComponent<Worker>();
  Worker::calls = 0;
  worker->Invoke("Work", 0.2f);
  // The call is already pending at this point, so it would be lost if stopping routines also
  // cleared named calls.
  worker->StopAllCoroutines();
  EXPECT_TRUE(worker->IsInvoking("Work"));
  engine.StepSeconds(0.5);
  EXPECT_EQ(Worker::calls, 1);
}

TEST_F(EngineTest, ASignalDropsListenersOfDestroyedOwnersWhenRaised) {
  Signal<int> signal;
  auto* owner = GameObject::Create("Owner");
  int heard = 0;
  // The two listeners add different amounts, so the sum tells who heard: 1 for the owned one, 10
  // for the free one, 11 for both.
  signal.AddListener(owner, [&](int n) { heard += n; });
  signal.AddListener([&](int n) { heard += 10 * n; });
  Destroy(owner);
  signal.Invoke(1);
  EXPECT_EQ(heard, 10);
  // Raising the signal removes the dead listener from the list as well as skipping it.
  EXPECT_EQ(signal.listenerCount(), 1u);
}

}  // namespace
}  // namespace lumen::testing
