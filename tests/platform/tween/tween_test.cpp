/*
 * Pins down how a tween behaves from creation to its end, by stepping an engine in frames of 1/60
 * second and comparing values and notices. The first tests build their own engines to look at the
 * system's lifetime; the rest use the shared fixture, whose FloatTo gives a linear tween and whose
 * Recorded logs notices in order. Tables cover timing and loops, and later tests cover killing,
 * callbacks that alter the running set, and the reuse of slots behind handles. With linear tweens
 * to 10 over one second, the expected value is simply ten times the seconds played.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/tween/transform_tweens.h"
#include "tween_fixture.h"

namespace lumen::testing {
namespace {

// Written without the fixture, because its constructor already calls Require and the state before
// the system exists could not be seen. TryGet only looks, while Require creates the system on
// first use and then returns the same one.
TEST(TweenSystemTest, EnsureInstallsOneSystemInTheRunningEngine) {
  Log::SetConsole(false);
  Engine engine;
  EXPECT_EQ(Instance<TweenSystem>::TryGet(), nullptr);
  TweenSystem& s = Instance<TweenSystem>::Require();
  EXPECT_EQ(engine.GetSystem<TweenSystem>(), &s);
  EXPECT_EQ(&Instance<TweenSystem>::Require(), &s);
  {
    // A nested engine gets a system of its own, and the outer one is found again after it.
    Engine inner;
    EXPECT_EQ(Instance<TweenSystem>::TryGet(), nullptr);
    // Both systems are alive here, so different addresses really mean different systems.
    EXPECT_NE(&Instance<TweenSystem>::Require(), &s);
  }
  EXPECT_EQ(Instance<TweenSystem>::TryGet(), &s);
  // The console switch outlives this test, so it is turned back on for the tests that follow.
  Log::SetConsole(true);
}

TEST(TweenSystemTest, WithoutAnEngineNothingIsCreated) {
  Log::SetConsole(false);
  Log::Capture log;
  float v = 0;
  Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1);
  EXPECT_FALSE(t);
  // Queries and chained setters must also work on an empty handle, so callers need not test the
  // result of Tweens::To before using it.
  EXPECT_FALSE(t.IsActive());
  t.SetDelay(1).Kill();  // a null handle is ignored
  EXPECT_EQ(Tweens::KillAll(), 0);
  EXPECT_TRUE(log.Contains("no engine is running"));
  Log::SetConsole(true);
}

TEST(TweenSystemTest, AHandleFromAnEarlierEngineMatchesNothingInALaterOne) {
  Log::SetConsole(false);
  // Declared outside the block so that the handle outlives the engine its tween belonged to.
  Tween old;
  {
    Engine first;
    float v = 0;
    old = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1);
  }
  Engine second;
  float w = 0;
  Tween fresh = Tweens::To([&] { return w; }, [&](float x) { w = x; }, 1.0f, 1);
  // Each is the first tween of its own system, so the indices agree. A handle must therefore hold
  // more than the index to tell them apart.
  EXPECT_EQ(old.ref().index, fresh.ref().index);  // the same slot...
  EXPECT_FALSE(old.IsActive());                   // ...but not the same tween
  // If only the index were compared, this would end the fresh tween.
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
  Log::SetConsole(true);
}

// --- Timing -------------------------------------------------------------------------------

struct FrameCase {
  const char* name;
  Ease ease;
  float delay, duration;
  // Number of frames stepped before the checks; 60 make one second, delay included.
  int frame;
  float expected;
  // Whether the start notice has come, and whether the tween is still running, after those frames.
  bool started, active;
};

class TweenFrameTest : public TweenTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(TweenFrameTest, ValueAtFrame) {
  const FrameCase& c = GetParam();
  bool started = false;
  // The SetEase here replaces the linear ease that FloatTo has already set.
  Tween t = FloatTo(10, c.duration).SetEase(c.ease).SetDelay(c.delay).OnStart([&] { started = true; });
  engine.StepFrames(c.frame);
  EXPECT_NEAR(value, c.expected, 1e-3f);
  EXPECT_EQ(started, c.started);
  EXPECT_EQ(t.IsActive(), c.active);
}

// Worked values: OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so 7.5. InCubic after 30 frames of
// 2 seconds is 0.25 cubed, so 10 / 64. AfterDelay plays 45 frames, 0.75 seconds, of which 0.5 is
// delay, leaving 2.5. OutBack may pass the end value on the way, hence more than 10.
INSTANTIATE_TEST_SUITE_P(
    Frames, TweenFrameTest,
    ::testing::Values(FrameCase{"LinearHalfway", Ease::Linear, 0, 1, 30, 5, true, true},
                      FrameCase{"OutQuadHalfway", Ease::OutQuad, 0, 1, 30, 7.5f, true, true},
                      FrameCase{"InCubicQuarter", Ease::InCubic, 0, 2, 30, 10.0f / 64, true, true},
                      FrameCase{"InDelay", Ease::Linear, 0.5f, 1, 20, 0, false, true},
                      FrameCase{"AfterDelay", Ease::Linear, 0.5f, 1, 45, 2.5f, true, true},
                      FrameCase{"LastFrameEnds", Ease::Linear, 0.5f, 1, 90, 10, true, false},
                      FrameCase{"OneFrameShort", Ease::Linear, 0, 1, 59, 10 * 59 / 60.0f, true, true},
                      FrameCase{"ZeroDurationEndsInItsFirstFrame", Ease::Linear, 0, 0, 1, 10, true, false},
                      FrameCase{"BackOvershoots", Ease::OutBack, 0, 1, 30, 10.876975f, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, NewTweensUseTheDefaultEase) {
  // Puts the shared default back when the test leaves, even through a failed assertion.
  DefaultEaseScope scope;
  EXPECT_EQ(TweenSystem::defaultEase, Ease::OutQuad);
  // Uses Tweens::To directly, since FloatTo would set a linear ease and hide the default.
  Tweens::To([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1);
  // Changed before the first tween has played a frame. That tween still ends up at 7.5, so the
  // default is taken at creation and not at the start.
  TweenSystem::defaultEase = Ease::InQuad;
  Tweens::To([this] { return other; }, [this](float v) { other = v; }, 10.0f, 1);
  PlaySeconds(0.5);
  EXPECT_NEAR(value, 7.5f, 1e-3f);
  EXPECT_NEAR(other, 2.5f, 1e-3f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  FloatTo(10, 1).SetDelay(0.5f);
  PlaySeconds(0.25);
  value = 6;  // moved by someone else during the delay
  // The delay ends after 0.5 seconds and half the play follows: from 6 to 10 that is 8, while a
  // start read at creation would give 5.
  PlaySeconds(0.25 + 0.5);
  EXPECT_NEAR(value, 8, 1e-3f);
}

TEST_F(TweenTest, ATweenCreatedInAFrameFirstMovesInTheNextFrame) {
  Tween early;
  // Deferred work runs inside the frame, so the tween already exists when that frame's tween step
  // comes round.
  engine.Defer([&] { early = FloatTo(5, 1); });  // in this frame's update step, before tweens
  engine.StepFrames(1);
  EXPECT_TRUE(early.IsActive());
  EXPECT_EQ(early.Elapsed(), 0);
  EXPECT_EQ(value, 0);
  engine.StepFrames(30);
  // Exactly 30 frames of play. Counting the frame of creation as well would give about 2.58.
  EXPECT_NEAR(value, 2.5f, 1e-3f);
}

TEST_F(TweenTest, ATweenCreatedDuringTheStepFirstMovesInTheNextFrame) {
  Tween second;
  // Lasts a single frame, so its completion callback creates the second tween while the system is
  // in the middle of its step.
  FloatTo(1, 1.0f / 60).OnComplete([&] { second = FloatTo(5, 1, &other); });
  engine.StepFrames(1);
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(other, 0);
  EXPECT_EQ(second.Elapsed(), 0);
  engine.StepFrames(30);
  EXPECT_NEAR(other, 2.5f, 1e-3f);
}

TEST_F(TweenTest, NotificationsComeInOrderStartOnceUpdateEachFrameCompleteOnce) {
  int updates = 0;
  // Recorded takes the start, complete and kill callbacks, which leaves the update callback free
  // for this test.
  Recorded(FloatTo(1, 0.5f).SetDelay(0.25f), "t").OnUpdate([&] {
    ++updates;
    events.push_back("update");
  });
  engine.StepFrames(10);
  EXPECT_TRUE(events.empty());  // still in the delay
  engine.StepFrames(100);
  // Stops the test here if too few events came, because the index size - 2 below would otherwise
  // wrap round.
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(events.front(), "t:start");
  EXPECT_EQ(events[events.size() - 2], "t:complete");
  EXPECT_EQ(events.back(), "t:kill");
  // Frame 15 ends the delay, frame 45 the tween: every frame from the one that started it.
  EXPECT_EQ(updates, 31);
  // The three extra events are one start, one complete and one kill: 31 + 3 = 34.
  EXPECT_EQ(static_cast<int>(events.size()), updates + 3);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  value = 2;
  // The 3 is added to the start value of 2, so the tween ends at 5.
  FloatTo(3, 1).SetRelative();
  PlaySeconds(1);
  EXPECT_NEAR(value, 5, 1e-5f);
}

TEST_F(TweenTest, ValueTypesInterpolate) {
  int count = 0;
  Vector2 v2;
  Vector3 v3{1, 1, 1};
  Color c = Color::white();
  Tweens::To([&] { return count; }, [&](int x) { count = x; }, 100, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2{4, -2}, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3{3, 3, 3}, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color::clear(), 1).SetEase(Ease::Linear);
  engine.StepFrames(20);
  // 20 of 60 frames is a third of the way: 33.3 for the integer, and the same third for the other
  // types below.
  EXPECT_EQ(count, 33);  // whole numbers, rounded to the nearest
  EXPECT_NEAR(v2.x, 4.0f / 3, 1e-4f);
  EXPECT_NEAR(v3.z, 1 + 2.0f / 3, 1e-4f);
  EXPECT_NEAR(c.a, 2.0f / 3, 1e-4f);
  engine.StepFrames(40);
  EXPECT_EQ(count, 100);
  // Exact comparison on purpose: the last frame must land on the given end, without interpolation
  // error.
  EXPECT_EQ(v2, (Vector2{4, -2}));
  EXPECT_EQ(v3, (Vector3{3, 3, 3}));
  EXPECT_EQ(c, Color::clear());
}

TEST_F(TweenTest, ValueTweensRunFromAFixedStart) {
  std::vector<float> seen;
  Tweens::Value(0.8f, 0.0f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  PlaySeconds(0.5);
  // One call for each of the 30 frames. The first reports the value after a frame of play, 0.8 -
  // 0.8 / 30, so the start value itself is not reported.
  ASSERT_EQ(seen.size(), 30u);
  EXPECT_NEAR(seen.front(), 0.8f - 0.8f / 30, 1e-5f);
  EXPECT_EQ(seen.back(), 0.0f);
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeedWorkedOutAtStart) {
  value = 4;
  // With SetSpeedBased the 3 is read as units per second instead of seconds.
  Tween t = FloatTo(10, 3).SetSpeedBased().SetDelay(0.5f);
  EXPECT_EQ(t.Duration(), 0);  // not known before the start value is
  PlaySeconds(0.25);
  value = -2;  // the distance counts from where the value is when the delay ends
  PlaySeconds(0.25 + 1);
  // From -2 to 10 is 12 units, and 12 / 3 = 4 seconds. The value 4 held at creation would have
  // given 2 seconds.
  EXPECT_NEAR(t.Duration(), 4, 1e-5f);
  // One second has played after the delay: -2 + 3 = 1.
  EXPECT_NEAR(value, 1, 1e-3f);
  PlaySeconds(3);
  EXPECT_FALSE(t.IsActive());

  Vector2 p;
  Tween v = Tweens::To([&] { return p; }, [&](Vector2 x) { p = x; }, Vector2{3, 4}, 5).SetSpeedBased();
  engine.StepFrames(1);
  // For a vector the distance is its length: (3, 4) is 5 units long, so a speed of 5 takes one
  // second.
  EXPECT_NEAR(v.Duration(), 1, 1e-5f);
}

TEST_F(TweenTest, ANonPositiveSpeedEndsAtOnce) {
  // Distance over a speed of 0 has no usable duration, so the tween goes straight to its end value
  // and the log says why.
  Tween t = FloatTo(10, 0).SetSpeedBased();
  engine.StepFrames(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(value, 10);
  EXPECT_TRUE(log.Contains("speed 0 is not above 0"));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
  Time::SetTimeScale(0);
  FloatTo(10, 1);
  // SetUpdate(true) puts this tween on unscaled time; the other one follows the time scale.
  FloatTo(10, 1, &other).SetUpdate(true);
  PlaySeconds(0.5);
  EXPECT_EQ(value, 0);
  EXPECT_NEAR(other, 5, 1e-3f);
  Time::SetTimeScale(2);
  PlaySeconds(0.25);
  // At scale 2, a quarter second of frames plays half a second of the scaled tween, which gives 5.
  // The unscaled one only goes from 0.5 to 0.75 seconds.
  EXPECT_NEAR(value, 5, 1e-3f);
  EXPECT_NEAR(other, 7.5f, 1e-3f);
}

TEST_F(TweenTest, PausedTweensHoldTheirValue) {
  Tween t = FloatTo(10, 1);
  PlaySeconds(0.25);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  // A paused tween stays active but does not count as playing.
  EXPECT_EQ(Tweens::TotalPlaying(), 0);
  PlaySeconds(1);
  EXPECT_NEAR(value, 2.5f, 1e-3f);
  t.Play();
  PlaySeconds(0.25);
  EXPECT_NEAR(value, 5, 1e-3f);
  // The paused second is left out of the elapsed time: 0.25 + 0.25.
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4f);
}

// --- Loops --------------------------------------------------------------------------------

struct LoopCase {
  const char* name;
  // Total number of plays, not of repeats: 1 plays once and -1 goes on without end.
  int plays;
  LoopType type;
  // Seconds played before the checks, counted across all loops.
  double at;
  float expected;
  bool active;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValueAfter) {
  const LoopCase& c = GetParam();
  int completes = 0;
  Tween t = FloatTo(10, 1).SetLoops(c.plays, c.type).OnComplete([&] { ++completes; });
  PlaySeconds(c.at);
  EXPECT_NEAR(value, c.expected, 1e-3f);
  EXPECT_EQ(t.IsActive(), c.active);
  // Completion belongs to the whole tween, so finishing a single play in the middle reports
  // nothing.
  EXPECT_EQ(completes, c.active ? 0 : 1);
}

// With Yoyo, odd-numbered plays go out and even-numbered ones come back. At 1.25 the second play
// is a quarter of the way home, 7.5, where Restart gives 2.5. An even total therefore ends at 0
// and an odd one at 10.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{"YoyoTwoGoesBack", 2, LoopType::Yoyo, 1.25, 7.5f, true},
                      LoopCase{"YoyoTwoIsThereAndBack", 2, LoopType::Yoyo, 2, 0, false},
                      LoopCase{"YoyoThreeEndsAtTheEnd", 3, LoopType::Yoyo, 3, 10, false},
                      LoopCase{"YoyoThreeThirdPlayGoesOut", 3, LoopType::Yoyo, 2.5, 5, true},
                      LoopCase{"RestartStartsOver", 2, LoopType::Restart, 1.25, 2.5f, true},
                      LoopCase{"RestartEndsAtTheEnd", 2, LoopType::Restart, 2, 10, false},
                      LoopCase{"OnePlayIsNoLoop", 1, LoopType::Yoyo, 1, 10, false},
                      LoopCase{"EndlessYoyoKeepsGoing", -1, LoopType::Yoyo, 101.5, 5, true},
                      LoopCase{"EndlessRestartKeepsGoing", -1, LoopType::Restart, 100.25, 2.5f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, YoyoPlaysTheEaseBackwards) {
  FloatTo(10, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  PlaySeconds(1.25);  // a quarter of the way back: where the forward play was at 0.75
  // This is 5.625. Easing the way back as a play of its own would give 10 - 0.625 = 9.375 instead.
  EXPECT_NEAR(value, 10 * 0.75f * 0.75f, 1e-3f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
  Tween t = Recorded(FloatTo(10, 0.5f).SetLoops(-1, LoopType::Yoyo), "t");
  // That is 120 plays of half a second, and the event list below shows none of them reported as a
  // completion.
  PlaySeconds(60);
  EXPECT_TRUE(t.IsActive());
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(events, (std::vector<std::string>{"t:start", "t:kill"}));
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentPlay) {
  Tween t = Recorded(FloatTo(10, 1).SetLoops(-1, LoopType::Yoyo), "t");
  PlaySeconds(1.25);  // on the way back
  t.Complete();
  // The current play is a return trip, so its end is the start value 0 and not 10.
  EXPECT_EQ(value, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"t:start", "t:complete", "t:kill"}));
}

TEST_F(TweenTest, CompletingBeforeTheStartReadsTheStartAndLandsOnTheEnd) {
  value = 1;
  Tween t = Recorded(FloatTo(2, 1).SetDelay(5).SetRelative(), "t");
  t.Complete();
  // The start value 1 has not been read while the delay runs, so completing must read it first and
  // then add 2. The start notice is sent for the same reason, ahead of complete.
  EXPECT_EQ(value, 3);
  EXPECT_EQ(events, (std::vector<std::string>{"t:start", "t:complete", "t:kill"}));
}

// --- Killing ------------------------------------------------------------------------------

TEST_F(TweenTest, KillByTargetAndIdWithAndWithoutCompleting) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  Recorded(Tweens::Move(a->transform(), {10, 0}, 1).SetEase(Ease::Linear), "a-move");
  Recorded(Tweens::Scale(a->transform(), 3, 1).SetEase(Ease::Linear), "a-scale");
  Recorded(FloatTo(10, 1).SetTarget(b).SetId("b-value"), "b");
  PlaySeconds(0.5);
  // Both tweens target the transform, yet asking about the game object finds them.
  EXPECT_TRUE(Tweens::IsTweening(a));  // through its transform
  EXPECT_TRUE(Tweens::IsTweening(a->transform()));
  EXPECT_TRUE(Tweens::IsTweening("b-value"));
  EXPECT_EQ(Tweens::TotalPlaying(), 3);

  // Returns how many tweens were ended; the second call, on the object, finds nothing left.
  EXPECT_EQ(Tweens::Kill(a->transform()), 2);
  EXPECT_NEAR(a->transform()->position().x, 5, 1e-3f);  // left where it was
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_EQ(Tweens::Kill(a), 0);

  // Killing by id with true first moves the value to its end and reports complete before kill.
  EXPECT_EQ(Tweens::Kill("b-value", true), 1);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(Tweens::TotalPlaying(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"a-move:start", "a-scale:start", "b:start", "a-move:kill",
                                              "a-scale:kill", "b:complete", "b:kill"}));
}

TEST_F(TweenTest, KillingAGameObjectKillsTheTweensOfItsComponents) {
  GameObject* a = GameObject::Create("A");
  Tween t = Tweens::LocalMoveX(a->transform(), 4, 1);
  // Given the object, Kill also reaches a tween whose target is one of its components.
  EXPECT_EQ(Tweens::Kill(a), 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillAllWithoutCompletingLeavesValuesWhereTheyAre) {
  Recorded(FloatTo(10, 1), "a");
  Recorded(FloatTo(10, 2, &other).SetDelay(1), "b");
  PlaySeconds(0.5);
  // The tween still waiting in its delay is counted and gets its kill notice, although it never
  // started.
  EXPECT_EQ(Tweens::KillAll(), 2);
  PlaySeconds(1);
  EXPECT_NEAR(value, 5, 1e-3f);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"a:start", "a:kill", "b:kill"}));
}

TEST_F(TweenTest, KillAllCompletingPutsEveryTweenAtItsEnd) {
  Recorded(FloatTo(10, 1), "a");
  Recorded(FloatTo(10, 2, &other).SetDelay(1), "b");
  PlaySeconds(0.5);
  // The waiting tween is completed too, so it has to start first. That is why b:start appears only
  // here, after all the notices of a.
  EXPECT_EQ(Tweens::KillAll(true), 2);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(other, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"a:start", "a:complete", "a:kill", "b:start", "b:complete",
                                              "b:kill"}));
  EXPECT_EQ(Tweens::TotalPlaying(), 0);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsSilently) {
  GameObject* go = GameObject::Create("Mover");
  int updates = 0, notices = 0;
  Tween t = Tweens::Move(go->transform(), {10, 0}, 1)
                .OnUpdate([&] { ++updates; })
                .OnComplete([&] { ++notices; })
                .OnKill([&] { ++notices; });
  // This local handle hides the fixture's float of the same name. The tween animates the fixture's
  // value and is tied to the object only through SetTarget.
  Tween other = FloatTo(10, 1).SetTarget(go);
  engine.StepFrames(10);
  Destroy(go);
  EXPECT_FALSE(Tweens::IsTweening(go));  // destroyed now, removed at the end of the frame
  engine.StepFrames(100);
  // Ten updates came from the ten frames before Destroy, and none followed.
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(notices, 0);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(other.IsActive());
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TweenTest, CompletingOrKillingTweensOfADestroyedTargetTouchesNothing) {
  GameObject* go = GameObject::Create("Mover");
  int notices = 0;
  Tweens::Move(go->transform(), {10, 0}, 1).OnComplete([&] { ++notices; }).OnKill([&] { ++notices; });
  Tweens::Scale(go->transform(), 2, 1).OnComplete([&] { ++notices; }).OnKill([&] { ++notices; });
  engine.StepFrames(1);
  Destroy(go);
  // Completing would write end values into a transform whose object is destroyed, so such tweens
  // must be passed over and not counted.
  EXPECT_EQ(Tweens::KillAll(true), 0) << "they ended, silently, with their target";
  Tweens::Kill(go->transform());
  EXPECT_EQ(notices, 0);
  // One more frame, so that the removal at its end also runs after these calls.
  engine.StepFrames(1);
}

// --- Callbacks that change the tween set --------------------------------------------------

TEST_F(TweenTest, CallbacksMayEndTheirOwnTween) {
  int completes = 0, kills = 0;
  // Declared before it is assigned, so the lambda can refer to the handle it belongs to.
  Tween a;
  a = FloatTo(10, 1).OnUpdate([&] {
    if (value > 5) a.Kill();
  }).OnKill([&] { ++kills; });
  Tween b;
  b = FloatTo(10, 1, &other)
          .OnUpdate([&] {
            if (other > 2) b.Complete();
          })
          .OnComplete([&] { ++completes; })
          .OnKill([&] { ++kills; });
  PlaySeconds(2);
  // The value passes 5 in the first frame beyond half time, at about 5.17, and the kill leaves it
  // there.
  EXPECT_LT(value, 6);
  EXPECT_GT(value, 5);
  // Completing from inside the update callback moves the value to 10 at once and reports
  // completion a single time.
  EXPECT_EQ(other, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 2);
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndStartOtherTweens) {
  float third = 0;
  Tween victim = Recorded(FloatTo(10, 1, &other), "victim");
  Tween finished = Recorded(FloatTo(10, 1, &third), "finished");
  Tween chained;
  FloatTo(1, 0.25f).OnComplete([&] {
    victim.Kill();
    finished.Complete();
    // Reaches the tween whose callback is running. The chained tween is created after this line,
    // so it is not caught.
    Tweens::KillAll();  // this tween included
    chained = Recorded(FloatTo(0, 0.25f), "chained");
  });
  PlaySeconds(1);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_FALSE(chained.IsActive());
  // The chained tween took value from 1 back to 0, so it played to its end after KillAll.
  EXPECT_EQ(value, 0);
  EXPECT_EQ(third, 10);
  // The tween that runs the callback was not recorded, so its own notices are missing from this
  // list.
  EXPECT_EQ(events, (std::vector<std::string>{"victim:start", "finished:start", "victim:kill",
                                              "finished:complete", "finished:kill", "chained:start",
                                              "chained:complete", "chained:kill"}));
}

TEST_F(TweenTest, ACallbackMayReplaceItself) {
  int first = 0, second = 0;
  Tween t;
  t = FloatTo(10, 1).OnUpdate([&] {
    ++first;
    // Replaces the callback while it is still running, so the running one must stay alive until it
    // returns.
    t.OnUpdate([&] { ++second; });
  });
  engine.StepFrames(5);
  EXPECT_EQ(first, 1);
  // The new callback takes over from the next frame: one call of the first and four of the second
  // make five frames.
  EXPECT_EQ(second, 4);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndKillsOnlyItsTween) {
  int kills = 0;
  Tween bad = FloatTo(10, 1).SetId("bad").OnUpdate([] { throw std::runtime_error("boom"); }).OnKill([&] {
    ++kills;
  });
  // Created after the throwing tween, and must still be stepped in the frame where that one fails.
  Tween good = FloatTo(10, 1, &other);
  float g = 0;
  // Fails in the getter, when the start value is read, not in a callback.
  Tween badGetter = Tweens::To([]() -> float { throw std::runtime_error("no getter"); }, [&](float x) { g = x; },
                               1.0f, 1);
  engine.StepFrames(1);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_FALSE(badGetter.IsActive());
  EXPECT_EQ(kills, 1);
  // The id appears in the message so that the failing tween can be found.
  EXPECT_TRUE(log.Contains("tween 'bad': a callback or value accessor threw: boom"));
  EXPECT_TRUE(log.Contains("no getter"));
  PlaySeconds(1);
  EXPECT_EQ(other, 10);
  EXPECT_FALSE(good.IsActive());
}

TEST_F(TweenTest, AThrowingOnCompleteFromCompleteIsCaughtToo) {
  Tween t = FloatTo(10, 1).OnComplete([] { throw std::logic_error("late"); });
  // Called from the test and not from the system's step, so the exception must be caught on this
  // path as well.
  t.Complete();
  EXPECT_FALSE(t.IsActive());
  // The end value is written before the callback runs, so the throw does not lose it.
  EXPECT_EQ(value, 10);
  EXPECT_TRUE(log.Contains("late"));
}

// --- Handles and the pool -----------------------------------------------------------------

TEST_F(TweenTest, StaleHandlesAreIgnoredAndNeverReachANewTween) {
  Tween old = FloatTo(1, 0.1f);
  PlaySeconds(0.5);
  ASSERT_FALSE(old.IsActive());
  // The old tween has ended, so its slot is free to be used for this one.
  Tween fresh = FloatTo(5, 1, &other);
  old.SetDelay(3).SetEase(Ease::InBack).Pause();
  // If it reached the new tween, this would move other to 5 and end it at once, and the calls
  // above would have delayed and paused it.
  old.Kill(true);
  EXPECT_FALSE(old.IsPlaying());
  EXPECT_EQ(old.Elapsed(), 0);
  EXPECT_TRUE(fresh.IsPlaying());
  PlaySeconds(1);
  EXPECT_EQ(other, 5);
}

TEST_F(TweenTest, EndedSlotsAreReused) {
  for (int round = 0; round < 50; ++round) {
    // Each tween lasts two frames and three are stepped, so a round is over before the next
    // begins. In all 1000 tweens are made, but never more than 20 at a time.
    for (int i = 0; i < 20; ++i) FloatTo(1, 2.0f / 60);
    engine.StepFrames(3);
  }
  EXPECT_LE(Instance<TweenSystem>::Require().SlotsInUse(), 20u);
}

TEST_F(TweenTest, TimingCannotChangeOnceStarted) {
  Tween t = FloatTo(10, 1);
  engine.StepFrames(1);
  // Both calls come after the first frame. Had either been accepted, the tween would still be
  // running one second later.
  t.SetDelay(5).SetLoops(3);
  EXPECT_TRUE(log.Contains("the delay cannot change once it has started"));
  PlaySeconds(1);
  EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace lumen::testing
