/*
 * Checks coroutines, Invoke and Timer by stepping the engine and comparing what was recorded.
 * StartCoroutine() runs a Routine up to its first wait at once; later frames resume it when its
 * wait is due. Routines report through the Runner's trace, stamped with the frame number, or
 * through counters passed in as pointers. Counters also serve where the Runner is destroyed, since
 * its trace goes with it.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/core/detached_routines.h"
#include "platform/core/reflection.h"
#include "platform/core/timer.h"

namespace lumen::testing {
namespace {

// A behaviour whose routines write "<frame>:<what>" into `trace`.
class Runner : public Behaviour {
 public:
  std::vector<std::string> trace;
  int pings = 0;
  void Mark(const std::string& what) { trace.push_back(std::to_string(Time::frameCount()) + ":" + what); }
  void Ping() {
    ++pings;
    Mark("ping");
  }
  // Starts a second Invoke from inside an invoked method, so that a test can check the chain.
  void PingLater() { Invoke("Ping", 0.1f); }
};
// Invoke() takes a method's name as text, so a method has to be registered here to be found.
LUMEN_COMPONENT(Runner) {
  t.Base<Behaviour>();
  t.Method("Ping", &Runner::Ping);
  t.Method("PingLater", &Runner::PingLater);
}

class RoutineTest : public EngineTest {
 protected:
  // Runs after the base class's constructor, so the engine is up when the object is created.
  Runner* runner = GameObject::Create("R")->AddComponent<Runner>();
  std::vector<std::string>& trace() { return runner->trace; }
};

Routine Seconds(Runner* r, float s) {
  r->Mark("begin");
  co_await WaitForSeconds(s);
  r->Mark("after");
}

TEST_F(RoutineTest, WaitForSecondsUsesGameTimeAndRunsToFirstWaitAtOnce) {
  engine.StepFrames(1);  // frame 1
  runner->StartCoroutine(Seconds(runner, 0.1f));
  EXPECT_EQ(trace(), (std::vector<std::string>{"1:begin"}));
  engine.StepFrames(10);
  // 0.1 s after frame 1's time (1/60) is reached at frame 7 (7/60 ≈ 0.1167 ≥ 0.1167).
  ASSERT_EQ(trace().size(), 2u);
  EXPECT_EQ(trace()[1], "7:after");
}

TEST_F(RoutineTest, ZeroSecondWaitStillYieldsOneFrame) {
  engine.StepFrames(1);
  runner->StartCoroutine(Seconds(runner, 0));
  EXPECT_EQ(trace().size(), 1u);
  engine.StepFrames(1);
  EXPECT_EQ(trace(), (std::vector<std::string>{"1:begin", "2:after"}));
}

TEST_F(RoutineTest, TimeScaleStretchesGameWaitsButNotRealtimeOnes) {
  Time::SetTimeScale(0.5f);
  // The runner is a parameter and not a capture: a coroutine copies its parameters into its frame,
  // while captures stay in the lambda object and are lost with it.
  auto real = [](Runner* r) -> Routine {
    co_await WaitForSecondsRealtime(0.5f);
    r->Mark("real");
  };
  runner->StartCoroutine(Seconds(runner, 0.5f));
  runner->StartCoroutine(real(runner));
  engine.StepSeconds(0.55);  // 0.55 s of game time = 1.1 s of wall time at half speed
  // Three entries: begin at once, real after 0.5 s of wall time, and after when game time reaches
  // 0.5 s, which is 1.0 s on the wall.
  EXPECT_EQ(trace().size(), 3u);
  Time::SetTimeScale(0);
  trace().clear();
  int64_t start = Time::frameCount();
  runner->StartCoroutine(Seconds(runner, 0.01f));
  runner->StartCoroutine(real(runner));
  // Game time stands still, so the test counts frames: 0.5 s of real time is 30 frames of 1/60 s.
  engine.StepFrames(60);
  EXPECT_EQ(trace(), (std::vector<std::string>{std::to_string(start) + ":begin", std::to_string(start + 30) + ":real"}))
      << "a paused game still runs realtime waits, and never game-time ones";
}

TEST_F(RoutineTest, NextFrameEndOfFrameAndWaitUntil) {
  struct Order : Behaviour {
    std::vector<std::string>* out;
    void LateUpdate() override { out->push_back("late"); }
  };
  // LateUpdate writes through out, so it is set before the first frame. Sharing the trace puts the
  // marks of both components in one order.
  GameObject::Create("O")->AddComponent<Order>()->out = &trace();
  engine.StepFrames(1);
  trace().clear();
  bool flag = false;
  auto r = [](Runner* self, bool* f) -> Routine {
    co_await NextFrame{};
    self->Mark("next");
    co_await EndOfFrame{};
    self->Mark("end");
    auto raised = [f] { return *f; };
    co_await WaitUntil(raised);
    self->Mark("until");
  };
  runner->StartCoroutine(r(runner, &flag));
  engine.StepFrames(1);
  // NextFrame resumes before LateUpdate and EndOfFrame after it, both within frame 2.
  EXPECT_EQ(trace(), (std::vector<std::string>{"2:next", "late", "2:end"}));
  trace().clear();
  engine.StepFrames(3);
  EXPECT_EQ(trace().size(), 3u) << "only LateUpdate; the predicate is false";
  flag = true;
  engine.StepFrames(1);
  // Frame 6 writes until and then late, so the mark is the last but one.
  EXPECT_EQ(trace().end()[-2], "6:until");
}

TEST_F(RoutineTest, NestedRoutinesResumeTheirParentWhenDone) {
  auto inner = [](Runner* r) -> Routine {
    r->Mark("inner-start");
    co_await NextFrame{};
    r->Mark("inner-end");
  };
  auto outer = [inner](Runner* r) -> Routine {
    r->Mark("outer-start");
    co_await inner(r);
    r->Mark("outer-end");
  };
  runner->StartCoroutine(outer(runner));
  engine.StepFrames(2);
  // Awaiting a routine runs it at once, and its end resumes the parent in the same frame, so
  // nesting costs no extra frame.
  EXPECT_EQ(trace(), (std::vector<std::string>{"0:outer-start", "0:inner-start", "1:inner-end", "1:outer-end"}));
}

TEST_F(RoutineTest, AnErrorEndsTheRoutineAndItsParentsAndIsLogged) {
  auto failing = []() -> Routine {
    // The wait comes first so that the error is thrown while the engine resumes the routine, not
    // inside StartCoroutine().
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  auto outer = [failing](Runner* r) -> Routine {
    co_await failing();
    r->Mark("never");
  };
  runner->StartCoroutine(outer(runner));
  engine.StepFrames(3);
  EXPECT_TRUE(trace().empty());
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(engine.routines().Count(), 0u);
}

struct StopCase {
  const char* name;
  std::function<void(Runner*)> stop;
};

TEST_F(RoutineTest, RoutinesEndWithTheirObjectOrWhenStopped) {
  // The runner hangs below Parent, so that switching off an ancestor can be tried as well as the
  // object itself.
  const std::vector<StopCase> cases = {
      {"destroy", [](Runner* r) { Destroy(r->gameObject()); }},
      {"deactivate", [](Runner* r) { r->gameObject()->SetActive(false); }},
      {"deactivate parent", [](Runner* r) { r->transform()->parent()->gameObject()->SetActive(false); }},
      {"StopAllCoroutines", [](Runner* r) { r->StopAllCoroutines(); }},
      {"destroy the component", [](Runner* r) { Destroy(r); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("Parent");
    Runner* r = GameObject::Create("R", parent->transform())->AddComponent<Runner>();
    int resumed = 0;
    struct Guard {
      int* n;
      ~Guard() { ++*n; }  // frame destroyed: locals' destructors run
    };
    int destroyedFrames = 0;
    auto loop = [](int* count, int* destroyed) -> Routine {
      Guard g{destroyed};
      for (;;) {
        co_await WaitForSeconds(0.05f);
        ++*count;
      }
    };
    r->StartCoroutine(loop(&resumed, &destroyedFrames));
    engine.StepSeconds(0.2);
    int before = resumed;
    EXPECT_GT(before, 0);
    c.stop(r);
    // The frame must be gone before the engine steps again: the routine is destroyed within the
    // stopping call and not at the next frame.
    EXPECT_EQ(destroyedFrames, 1);
    engine.StepSeconds(0.5);
    EXPECT_EQ(resumed, before);
    // Clears what the case left standing before the next one starts.
    Destroy(parent);
    engine.StepFrames(1);
  }
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, DisablingOnlyTheBehaviourKeepsItsRoutines) {
  int n = 0;
  auto loop = [](int* count) -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++*count;
    }
  };
  runner->StartCoroutine(loop(&n));
  // Disabling the component differs from deactivating its object, which ends the routines.
  runner->SetEnabled(false);
  engine.StepFrames(3);
  EXPECT_EQ(n, 3);
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnObjectNeverResumes) {
  auto selfDestruct = [](Runner* r) -> Routine {
    Destroy(r->gameObject());
    // The component is still used after Destroy(), so its memory has to last until this step of
    // the routine is over.
    r->Mark("same step");
    co_await NextFrame{};
    r->Mark("never");
  };
  runner->StartCoroutine(selfDestruct(runner));
  EXPECT_EQ(engine.routines().Count(), 0u);
  engine.StepFrames(2);
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatOne) {
  auto tick = [](Runner* r, std::string name) -> Routine {
    for (;;) {
      co_await NextFrame{};
      r->Mark(name);
    }
  };
  Coroutine a = runner->StartCoroutine(tick(runner, "a"));
  runner->StartCoroutine(tick(runner, "b"));
  engine.StepFrames(1);
  runner->StopCoroutine(a);
  runner->StopCoroutine(a);  // stale: ignored
  engine.StepFrames(1);
  EXPECT_EQ(trace(), (std::vector<std::string>{"1:a", "1:b", "2:b"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  runner->gameObject()->SetActive(false);
  // The routine is not even begun: the handle is empty and begin is missing from the trace.
  Coroutine c = runner->StartCoroutine(Seconds(runner, 1));
  EXPECT_FALSE(c);
  EXPECT_TRUE(trace().empty());
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, DetachedRoutinesOutliveTheObjectThatStartedThem) {
  int n = 0;
  auto later = [](int* count) -> Routine {
    co_await NextFrame{};
    co_await WaitForSeconds(3);
    ++*count;
  };
  Coroutine c = DetachedRoutines::RunCoroutine(later(&n));
  Destroy(runner->gameObject());
  // One frame plus 3 s is about 3.02 s, just inside the 3.1 s.
  engine.StepSeconds(3.1);
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(DetachedRoutines::IsRunning(c));
  Coroutine d = DetachedRoutines::RunCoroutine(later(&n));
  DetachedRoutines::KillCoroutines(d);
  engine.StepSeconds(4);
  EXPECT_EQ(n, 1);
}

TEST_F(RoutineTest, InvokeCallsARegisteredMethodLaterAndCanBeCancelled) {
  runner->Invoke("Ping", 0.5f);
  EXPECT_TRUE(runner->IsInvoking("Ping"));
  EXPECT_TRUE(runner->IsInvoking());
  EXPECT_FALSE(runner->IsInvoking("PingLater"));
  engine.StepSeconds(0.45);
  EXPECT_EQ(runner->pings, 0);
  engine.StepSeconds(0.1);
  EXPECT_EQ(runner->pings, 1);
  EXPECT_FALSE(runner->IsInvoking("Ping"));

  runner->Invoke("Ping", 0.2f);
  runner->Invoke("PingLater", 0.2f);
  runner->CancelInvoke("Ping");
  EXPECT_TRUE(runner->IsInvoking("PingLater"));
  // PingLater runs at 0.2 s and schedules Ping for 0.3 s, so the one new ping is not the cancelled
  // call.
  engine.StepSeconds(0.5);
  EXPECT_EQ(runner->pings, 2) << "PingLater's own Invoke ran";

  runner->InvokeRepeating("Ping", 0.1f, 0.1f);
  engine.StepSeconds(0.35);
  // The calls at 0.1, 0.2 and 0.3 s fit into 0.35 s and raise the count from 2 to 5.
  EXPECT_EQ(runner->pings, 5);
  runner->CancelInvoke();
  engine.StepSeconds(1);
  EXPECT_EQ(runner->pings, 5);
  EXPECT_FALSE(runner->IsInvoking());
}

TEST_F(RoutineTest, InvokeOfAnUnknownMethodLogsAndDoesNothing) {
  // The name is looked up when Invoke() is called, so the error appears before a frame has passed.
  runner->Invoke("Nope", 0.1f);
  EXPECT_FALSE(runner->IsInvoking("Nope"));
  EXPECT_TRUE(log.Contains("Trying to Invoke method: Runner.Nope couldn't be called."));
}

TEST_F(RoutineTest, InvokeIsDroppedWithItsObject) {
  runner->Invoke("Ping", 0.1f);
  Destroy(runner->gameObject());
  engine.StepSeconds(0.5);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(RoutineTest, TimerScheduleRunsOnceLaterOnTheComponent) {
  int ran = 0;
  Timer::Schedule(runner, 0.3f, [&] { ++ran; });
  EXPECT_EQ(Timer::behaviour, runner);
  engine.StepSeconds(0.25);
  EXPECT_EQ(ran, 0);
  engine.StepSeconds(0.1);
  EXPECT_EQ(ran, 1);
  engine.StepSeconds(1);
  EXPECT_EQ(ran, 1);
}

TEST_F(RoutineTest, TimerScheduleSkipsANullTaskButRemembersTheComponent) {
  Runner* other = GameObject::Create("Other")->AddComponent<Runner>();
  Timer::Schedule(other, 0.1f, nullptr);
  EXPECT_EQ(Timer::behaviour, other);
  EXPECT_EQ(engine.routines().Count(), 0u);
  engine.StepSeconds(0.2);
  EXPECT_TRUE(log.Errors().empty());
  // The remembered component is a handle: it never outlives the component.
  Destroy(other->gameObject());
  EXPECT_FALSE(Timer::behaviour);
}

TEST_F(RoutineTest, TimerScheduleIsDroppedWithItsComponentOrItsRoutines) {
  int ran = 0;
  Timer::Schedule(runner, 0.2f, [&] { ++ran; });
  Runner* other = GameObject::Create("Other")->AddComponent<Runner>();
  // Adds 10 instead of 1, so a wrong total tells which task ran.
  Timer::Schedule(other, 0.2f, [&] { ran += 10; });
  Destroy(runner->gameObject());
  Timer::Schedule(runner, 0.1f, [&] { ++ran; });  // destroyed earlier in this frame
  other->StopAllCoroutines();
  engine.StepSeconds(1);
  EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace lumen::testing

namespace lumen::testing {
namespace {
// The predicate's captures live exactly as long as the wait (checked under the sanitizers).
TEST_F(RoutineTest, WaitUntilKeepsItsCapturesAliveUntilItEnds) {
  auto flag = std::make_shared<bool>(false);
  auto wait = [](Runner* r, std::shared_ptr<bool> f) -> Routine {
    auto ready = [f] { return *f; };
    co_await WaitUntil(ready);
    r->Mark("ready");
  };
  runner->StartCoroutine(wait(runner, flag));
  engine.StepFrames(2);
  // The routine's parameter and the predicate's capture each hold a copy besides the test's own.
  EXPECT_GT(flag.use_count(), 1);
  *flag = true;
  engine.StepFrames(1);
  EXPECT_EQ(trace().size(), 1u);
  EXPECT_EQ(flag.use_count(), 1) << "the routine and its predicate are gone";
}
}  // namespace
}  // namespace lumen::testing
