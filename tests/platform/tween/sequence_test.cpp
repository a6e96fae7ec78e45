/*
 * Checks how sequences lay out tweens, intervals and callbacks on one timeline and play them. The
 * tests animate plain floats of the fixture, step engine time, and compare the values with
 * positions worked out by hand. Where order matters they compare an event log, which callbacks and
 * recorded tweens fill as they run. Items have to be added before a sequence starts; from then on
 * it drives its children and decides when they end.
 */
#include "platform/tween/sequence.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "tween_fixture.h"

namespace lumen::testing {
namespace {

class SequenceTest : public TweenTest {
 protected:
  /// Logs "name@frame" when called.
  std::function<void()> Mark(std::string name) {
    // The name is captured by copy because the callback runs long after this call returns. The
    // frame number is read when the callback runs, not when the sequence is built.
    return [this, name] { events.push_back(name + "@" + std::to_string(Time::frameCount())); };
  }
};

// Both tweens write the same float, so the second must read its start when its turn comes. Half
// way from 1 to 3 gives the expected 2 at 1.5 s; a start of 0 read while building would give 1.5.
TEST_F(SequenceTest, AppendedTweensPlayOneAfterAnotherAndReadTheirStartInTurn) {
  Sequence s = Tweens::Sequence().Append(FloatTo(1, 1)).Append(FloatTo(3, 1));
  EXPECT_FLOAT_EQ(s.Duration(), 2);
  PlaySeconds(0.5);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  PlaySeconds(1);  // the second started from 1, where the first ended
  EXPECT_NEAR(value, 2, 1e-3f);
  PlaySeconds(0.5);
  EXPECT_EQ(value, 3);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinedTweensRunTogetherWithThePreviousOne) {
  Tween first = FloatTo(1, 1);
  Tween joined = FloatTo(1, 0.5f, &other);
  Sequence s = Tweens::Sequence().Append(first).Join(joined);
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  PlaySeconds(0.25);
  EXPECT_NEAR(value, 0.25f, 1e-3f);
  EXPECT_NEAR(other, 0.5f, 1e-3f);
  PlaySeconds(0.5);
  EXPECT_EQ(other, 1);
  EXPECT_NEAR(value, 0.75f, 1e-3f);
  EXPECT_TRUE(joined.IsActive());  // it ends with its sequence
  PlaySeconds(0.25);
  EXPECT_FALSE(joined.IsActive());
  EXPECT_FALSE(first.IsActive());
}

TEST_F(SequenceTest, IntervalsAndCallbacksHappenAtTheirPlaceOnTheTimeline) {
  // The timeline is begin at 0, a from 0 to 0.5, a gap until 0.75 with middle at its end, then b
  // until 1. The inserted callback sits at 0.1 s, which is frame 6, and shifts nothing. Children
  // complete at their own end but are killed only after the sequence completes, and before its own
  // kill.
  Sequence s = Tweens::Sequence()
                   .AppendCallback(Mark("begin"))
                   .Append(Recorded(FloatTo(1, 0.5f), "a"))
                   .AppendInterval(0.25f)
                   .AppendCallback(Mark("middle"))
                   .Append(Recorded(FloatTo(2, 0.25f), "b"))
                   .InsertCallback(0.1f, Mark("inserted"));
  Recorded(s, "seq");
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  PlaySeconds(2);
  // Frame 1 plays 0..1/60; 0.75 s is reached in frame 45, 1 s in frame 60.
  EXPECT_EQ(events, (std::vector<std::string>{"seq:start", "begin@1", "a:start", "inserted@6", "a:complete",
                                              "middle@45", "b:start", "b:complete", "seq:complete", "a:kill",
                                              "b:kill", "seq:kill"}));
  EXPECT_EQ(value, 2);
}

// Before the prepend, value runs from 0 to 1 and other from 0.5 to 1.5. The 0.5 s tween in front
// moves them to 0.5 to 1.5 and 1 to 2. At 1.25 s that puts value at 0.75 and other at 0.25.
TEST_F(SequenceTest, InsertAndPrependPlaceTweensByTime) {
  float third = 0;
  Sequence s = Tweens::Sequence()
                   .Append(FloatTo(1, 1))
                   .Insert(0.5f, FloatTo(1, 1, &other))
                   .Prepend(FloatTo(1, 0.5f, &third));
  EXPECT_FLOAT_EQ(s.Duration(), 2);  // everything moved 0.5 s later
  PlaySeconds(0.5);
  EXPECT_EQ(third, 1);
  EXPECT_NEAR(value, 0, 1e-3f);
  PlaySeconds(0.75);
  EXPECT_NEAR(value, 0.75f, 1e-3f);
  EXPECT_NEAR(other, 0.25f, 1e-3f);
  PlaySeconds(0.75);
  EXPECT_EQ(other, 1);
}

// The inner sequence takes 1 s and starts at 0.5 s on the outer timeline. Its callback, 0.5 s into
// it, therefore falls at 1 s, frame 60, and the outer one at 1.5 s, frame 90.
TEST_F(SequenceTest, ANestedSequencePlaysAsOneItem) {
  Sequence inner = Tweens::Sequence().Append(FloatTo(1, 0.5f)).AppendCallback(Mark("inner-end")).Append(
      FloatTo(2, 0.5f));
  Sequence outer = Tweens::Sequence().Append(FloatTo(1, 0.5f, &other)).Append(inner).AppendCallback(Mark("end"));
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  PlaySeconds(0.75);
  EXPECT_EQ(other, 1);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  PlaySeconds(0.75);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"inner-end@60", "end@90"}));
  EXPECT_FALSE(inner.IsActive());
}

// The ease maps elapsed time to a timeline position before the children see it. After 0.75 s the
// position is 0.75 squared, 0.5625 s, which is 0.0625 s into the second tween: an eighth of the
// way from 1 to 2, or 1.125.
TEST_F(SequenceTest, TheSequenceEaseBendsItsTimeline) {
  Tweens::Sequence().Append(FloatTo(1, 0.5f)).Append(FloatTo(2, 0.5f)).SetEase(Ease::InQuad);
  PlaySeconds(0.5);  // a quarter of the timeline
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  PlaySeconds(0.25);  // 0.5625 of it
  EXPECT_NEAR(value, 1.125f, 1e-3f);
}

// One play lasts 2 s, so the way back covers 2 to 4 s and time T shows position 4 - T. At 2.5 s
// that is 1.5, half way through the second tween; at 3.5 s it is 0.5, half way through the first.
// The callback at 1 s is met in frame 60 and again at 3 s, frame 180.
TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  Sequence s = Tweens::Sequence()
                   .Append(FloatTo(1, 1))
                   .AppendCallback(Mark("turn"))
                   .Append(FloatTo(1, 1, &other))
                   .SetLoops(2, LoopType::Yoyo);
  PlaySeconds(2.5);  // half a second back into the second tween
  EXPECT_EQ(value, 1);
  EXPECT_NEAR(other, 0.5f, 1e-3f);
  PlaySeconds(1);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  EXPECT_EQ(other, 0);
  PlaySeconds(0.5);
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(s.IsActive());
  // The callback is passed once each way.
  EXPECT_EQ(events, (std::vector<std::string>{"turn@60", "turn@180"}));
}

// A restart puts value back to 0 instead of reading a new start; otherwise the second play would
// run from 1 to 1. A play ends in frame 30 or 60, and the callback at the top of the next one runs
// a frame later. OnStart belongs to the first play only, OnComplete to each.
TEST_F(SequenceTest, RestartLoopsRewindAndReplayEverything) {
  int childStarts = 0, childCompletes = 0;
  Sequence s = Tweens::Sequence()
                   .AppendCallback(Mark("top"))
                   .Append(FloatTo(1, 0.5f).OnStart([&] { ++childStarts; }).OnComplete([&] { ++childCompletes; }))
                   .SetLoops(3);
  PlaySeconds(0.75);
  EXPECT_NEAR(value, 0.5f, 1e-3f);  // rewound to its start and half way again
  PlaySeconds(0.75);
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(events, (std::vector<std::string>{"top@1", "top@31", "top@61"}));
  EXPECT_EQ(childStarts, 1);
  EXPECT_EQ(childCompletes, 3);
}

// One inner play lasts 0.5 s, so the inner sequence fills 1 s and the yoyo 2 s. On the way back,
// 1.55 s shows position 0.45, which lies in the first inner play: value has finished and other is
// 0.2 s into its 0.25 s, hence 0.8.
TEST_F(SequenceTest, ANestedLoopingSequencePlaysBackwardsInsideAYoyo) {
  Sequence inner = Tweens::Sequence().Append(FloatTo(1, 0.25f)).Append(FloatTo(1, 0.25f, &other)).SetLoops(2);
  Sequence outer = Tweens::Sequence().Append(inner).SetLoops(2, LoopType::Yoyo);
  PlaySeconds(0.6);  // inner: second play, 0.1 s in, so the first tween again
  EXPECT_NEAR(value, 0.4f, 1e-3f);
  EXPECT_EQ(other, 0);
  PlaySeconds(0.8);  // outer going back, at 0.6: the same place
  EXPECT_NEAR(value, 0.4f, 1e-3f);
  EXPECT_EQ(other, 0);
  PlaySeconds(0.15);  // back at 0.45, across the inner restart: where its first play ended
  EXPECT_EQ(value, 1);
  EXPECT_NEAR(other, 0.8f, 1e-3f);
  PlaySeconds(0.45);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(other, 0);
  EXPECT_FALSE(outer.IsActive());
}

// 100000 plays of 1e-5 s add up to 1 s, so one frame spans about 1667 plays. The end must still
// fall at 1 s; for the callback the test asks only for more than 30 calls in the first 30 frames.
TEST_F(SequenceTest, AVeryShortLoopingSequenceStillEndsOnTime) {
  int calls = 0;
  Sequence s = Tweens::Sequence()
                   .AppendCallback([&] { ++calls; })
                   .Append(FloatTo(1, 1e-5f))
                   .SetLoops(100000);
  PlaySeconds(0.5);
  EXPECT_TRUE(s.IsActive());
  EXPECT_GT(calls, 30);  // at least one play each frame
  PlaySeconds(0.5);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(value, 1);
}

// The child ends its own play each round yet stays active, because the next round needs it again.
// Killing the sequence kills both, with one notice each.
TEST_F(SequenceTest, AnEndlessSequenceLoopsUntilKilledAndKillsItsChildren) {
  int kills = 0;
  Tween child = FloatTo(1, 0.1f).OnKill([&] { ++kills; });
  Sequence s = Tweens::Sequence().Append(child).AppendInterval(0.1f).SetLoops(-1).OnKill([&] { ++kills; });
  PlaySeconds(30);
  EXPECT_TRUE(s.IsActive());
  EXPECT_TRUE(child.IsActive());
  s.Kill();
  EXPECT_FALSE(child.IsActive());
  EXPECT_EQ(kills, 2);
}

// Kill(true) runs the rest of the timeline at once, in its normal order. The callback logs frame
// 30, the frame of the kill, and b starts and completes without having played before.
TEST_F(SequenceTest, CompletingASequencePlaysEverythingToTheEndInOrder) {
  Sequence s = Tweens::Sequence()
                   .Append(Recorded(FloatTo(1, 1), "a"))
                   .AppendCallback(Mark("between"))
                   .Append(Recorded(FloatTo(5, 1), "b"));
  Recorded(s, "seq");
  PlaySeconds(0.5);
  s.Kill(true);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(events, (std::vector<std::string>{"seq:start", "a:start", "a:complete", "between@30", "b:start",
                                              "b:complete", "seq:complete", "a:kill", "b:kill", "seq:kill"}));
}

// Only the sequence counts as playing, so the total is 1 although two tweens exist. Pausing it
// holds the child, and completing the child directly is refused with a log message.
TEST_F(SequenceTest, ChildrenAreOwnedByTheSequence) {
  Tween child = FloatTo(1, 1);
  Sequence s = Tweens::Sequence().Append(child);
  EXPECT_EQ(Tweens::TotalPlaying(), 1);
  s.Pause();
  PlaySeconds(0.5);
  EXPECT_EQ(value, 0);  // it does not run on its own
  EXPECT_FALSE(child.IsPlaying());
  child.Complete();  // only with its sequence
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(log.Contains("complete the sequence instead"));
  s.Play();
  PlaySeconds(0.5);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
}

// The killed tween leaves value where it stood at 0.5 s. Its place on the timeline still passes,
// and the other child reaches its end on time.
TEST_F(SequenceTest, AKilledChildLeavesTheRestPlaying) {
  Tween first = FloatTo(1, 1);
  Sequence s = Tweens::Sequence().Append(first).Join(FloatTo(1, 1, &other)).SetId("pair");
  PlaySeconds(0.5);
  first.Kill();
  PlaySeconds(0.5);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  EXPECT_EQ(other, 1);
  EXPECT_FALSE(s.IsActive());
}

// A destroyed target differs from Kill: neither OnKill nor OnComplete is called. The tolerance of
// 0.02 allows for a little over one frame's step of 1/60.
TEST_F(SequenceTest, AChildWhoseTargetIsDestroyedDropsOutSilently) {
  GameObject* go = GameObject::Create("Box");
  int notices = 0;
  Tween bound = FloatTo(1, 1, &other).SetTarget(go).OnKill([&] { ++notices; }).OnComplete([&] { ++notices; });
  Sequence s = Tweens::Sequence().Append(bound).Join(FloatTo(1, 1));
  PlaySeconds(0.5);
  Destroy(go);
  PlaySeconds(1);
  EXPECT_NEAR(other, 0.5f, 0.02f);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(notices, 0);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
  Sequence s;
  // The callback captures s by reference and so uses the handle assigned here. The kill takes
  // effect before the last tween starts, which leaves value at 1 rather than on its way to 5.
  s = Tweens::Sequence().Append(FloatTo(1, 0.5f)).AppendCallback([&] { s.Kill(); }).Append(FloatTo(5, 0.5f));
  PlaySeconds(1);
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(s.IsActive());
}

// A refused item must change neither the sequence nor the item itself. That is why running still
// finishes on its own, and why the outer length stays at 1 s after the late interval is turned
// down.
TEST_F(SequenceTest, RefusedItemsAreLoggedAndLeftAlone) {
  Tween running = FloatTo(1, 1, &other);
  engine.StepFrames(1);
  Sequence s = Tweens::Sequence().Append(running);
  EXPECT_TRUE(log.Contains("the tween has started"));
  EXPECT_FLOAT_EQ(s.Duration(), 0);

  Tween owned = FloatTo(1, 1);
  Sequence a = Tweens::Sequence().Append(owned);
  Tweens::Sequence().Append(owned);
  EXPECT_TRUE(log.Contains("already belongs to a sequence"));

  // The outer sequence now holds a, so adding it to a would close a circle in which each contains
  // the other.
  Sequence outer = Tweens::Sequence().Append(a);
  a.Append(outer);
  EXPECT_TRUE(log.Contains("contains this sequence"));
  a.Append(a);
  EXPECT_TRUE(log.Contains("cannot contain itself"));
  a.Append(Tween{});
  EXPECT_TRUE(log.Contains("has ended or was never created"));

  engine.StepFrames(1);
  outer.AppendInterval(1);
  EXPECT_TRUE(log.Contains("items can be added only before it starts"));
  EXPECT_FLOAT_EQ(outer.Duration(), 1);
  PlaySeconds(1);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(value, 1);
}

// The endless child is cut to a single play of 1 s. The speed-based one reads its 0.5 as seconds,
// not as units per second, which gives 1.5 s in total.
TEST_F(SequenceTest, EndlessAndSpeedBasedChildrenBecomeOnePlayOfSeconds) {
  Sequence s = Tweens::Sequence().Append(FloatTo(1, 1).SetLoops(-1)).Append(FloatTo(3, 0.5f).SetSpeedBased());
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  EXPECT_TRUE(log.Contains("cannot loop endlessly"));
  EXPECT_TRUE(log.Contains("cannot be speed-based"));
  PlaySeconds(1.5);
  EXPECT_EQ(value, 3);
  EXPECT_FALSE(s.IsActive());
}

// The exception comes out of the child's OnUpdate, but it ends the sequence and is logged instead
// of leaving StepFrames.
TEST_F(SequenceTest, AChildThatThrowsKillsTheSequence) {
  Sequence s = Tweens::Sequence().Append(FloatTo(1, 1).OnUpdate([] { throw std::runtime_error("child"); }));
  engine.StepFrames(1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_TRUE(log.Contains("child"));
}

}  // namespace
}  // namespace lumen::testing
