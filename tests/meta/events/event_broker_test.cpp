/*
 * Checks how a raised event reaches its subscribers and how a subscription ends. Subscribe hands
 * back a handle, and resetting, overwriting or destroying that handle takes the subscriber off the
 * event. The events are shared by the tests, so a subscription left behind would upset the counts
 * a later test expects. Plain recorders cover call order, changes during a raise and exceptions;
 * components then cover enabling and destruction, up to the house's own subscribers.
 */
#include "meta/events/event_broker.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "meta/world/dust_cover.h"
#include "meta/world/house_fixture.h"
#include "platform/core/component.h"
#include "platform/core/engine_fixture.h"
#include "platform/core/game_object.h"

namespace lumen {
namespace {

// The two handlers write different words, so the list shows who was called and in what order.
// Tests declare the recorder before its handles: locals are destroyed in reverse, so the
// subscriptions end while the recorder still exists.
struct Recorder {
  std::vector<std::string> calls;
  void OnAreaUnlockedHandler(AreaType a) { calls.push_back("unlocked " + AreaTypeName(a)); }
  void Other(AreaType a) { calls.push_back("other " + AreaTypeName(a)); }
};

TEST(EventBroker, RaiseWithoutSubscribersDoesNothing) {
  ASSERT_EQ(EventBroker::OnBoxClean.Count(), 0u);
  EventBroker::CallOnBoxClean(AreaType::bedroom, "box_1");
  SubTask s;
  Task t;
  EventBroker::CallDoTask(AreaType::bedroom, t, s, 0, false);
}

TEST(EventBroker, EachHandleEndsOnlyItsOwnSubscription) {
  Recorder r;
  Subscription first = EventBroker::OnAreaUnlocked.Subscribe(&r, &Recorder::OnAreaUnlockedHandler);
  Subscription other = EventBroker::OnAreaUnlocked.Subscribe(&r, &Recorder::Other);
  {
    // Subscribing the same object and handler twice makes two separate entries, called in
    // subscription order with Other between them. The closing brace ends only this newer one.
    Subscription again = EventBroker::OnAreaUnlocked.Subscribe(&r, &Recorder::OnAreaUnlockedHandler);
    EventBroker::CallOnAreaUnlocked(AreaType::kitchen);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"unlocked kitchen", "other kitchen", "unlocked kitchen"}));
  }
  r.calls.clear();
  EventBroker::CallOnAreaUnlocked(AreaType::entrance);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"unlocked entrance", "other entrance"})) << "a destroyed handle ends it";

  Subscription moved = std::move(first);
  EXPECT_FALSE(first.active());
  EXPECT_TRUE(moved.active());
  first.Reset();  // a moved-from handle ends nothing
  EXPECT_EQ(EventBroker::OnAreaUnlocked.Count(), 2u);

  // One handle type serves different events. This one leaves OnAreaUnlocked for OnBroomClean, so
  // the first event drops from two entries to one, the one held by moved.
  other = EventBroker::OnBroomClean.Subscribe(nullptr, [](AreaType) {});
  EXPECT_EQ(EventBroker::OnAreaUnlocked.Count(), 1u) << "assigning over a handle ends what it held";
  other.Reset();
  other.Reset();
  moved.Reset();
  EXPECT_EQ(EventBroker::OnAreaUnlocked.Count(), 0u);
  EXPECT_EQ(EventBroker::OnBroomClean.Count(), 0u);
}

TEST(EventBroker, ASubscriptionEndedDuringARaiseIsSkippedInThatRaise) {
  Recorder later;
  Subscription laterSub = EventBroker::OnAreaUnlocked.Subscribe(nullptr, [&](AreaType) {});
  // The lambda captures its own handle by reference, which works because the body runs only at the
  // raise, once remover has been assigned.
  Subscription remover = EventBroker::OnAreaUnlocked.Subscribe(nullptr, [&](AreaType) {
    laterSub.Reset();
    remover.Reset();
  });
  // Subscribing the recorder after remover puts it later in the call order; subscribed earlier, it
  // would be called before remover could end it. The assignment also drops the empty first
  // subscription.
  laterSub = EventBroker::OnAreaUnlocked.Subscribe(&later, &Recorder::OnAreaUnlockedHandler);
  EventBroker::CallOnAreaUnlocked(AreaType::bedroom);
  EXPECT_TRUE(later.calls.empty());
  EXPECT_EQ(EventBroker::OnAreaUnlocked.Count(), 0u);
}

TEST(EventBroker, ASubscriptionMadeDuringARaiseHearsOnlyTheNextOne) {
  Recorder late;
  Subscription lateSub;
  Subscription adder = EventBroker::OnAreaUnlocked.Subscribe(nullptr, [&](AreaType) {
    // Without the guard the second raise would replace the handle, ending the old subscription
    // before its turn, and the new one would have to wait for a third raise: kitchen would go
    // unheard.
    if (!lateSub.active()) lateSub = EventBroker::OnAreaUnlocked.Subscribe(&late, &Recorder::OnAreaUnlockedHandler);
  });
  EventBroker::CallOnAreaUnlocked(AreaType::bedroom);
  EXPECT_TRUE(late.calls.empty());
  EventBroker::CallOnAreaUnlocked(AreaType::kitchen);
  EXPECT_EQ(late.calls, std::vector<std::string>{"unlocked kitchen"});
}

TEST(EventBroker, AThrowingHandlerEndsTheRaiseAndReachesTheRaiser) {
  Recorder after;
  Subscription thrower =
      EventBroker::OnAreaUnlocked.Subscribe(nullptr, [](AreaType) { throw std::runtime_error("boom"); });
  Subscription afterSub = EventBroker::OnAreaUnlocked.Subscribe(&after, &Recorder::OnAreaUnlockedHandler);
  EXPECT_THROW(EventBroker::CallOnAreaUnlocked(AreaType::bedroom), std::runtime_error);
  EXPECT_TRUE(after.calls.empty());
}

class Hearer : public Behaviour {
 public:
  int heard = 0;
  void Heard(AreaType) { ++heard; }
};

// A component that holds its subscription the way every game component does.
class Listener : public Hearer {
 public:
  Subscription sub;
  // Subscribing here and resetting in OnDisable keeps one entry however often the component is
  // switched.
  void OnEnable() override { sub = EventBroker::OnBroomClean.Subscribe(this, &Listener::Heard); }
  void OnDisable() override { sub.Reset(); }
};

class BrokerOwners : public testing::EngineTest {};

TEST_F(BrokerOwners, ADisabledSubscriberIsSilentAndHearsAgainOnceReEnabled) {
  Listener* l = GameObject::Create("listener")->AddComponent<Listener>();
  EventBroker::CallOnBroomClean(AreaType::bedroom);
  l->SetEnabled(false);
  EventBroker::CallOnBroomClean(AreaType::bedroom);
  l->SetEnabled(true);
  EventBroker::CallOnBroomClean(AreaType::bedroom);
  l->gameObject()->SetActive(false);
  l->gameObject()->SetActive(true);
  EventBroker::CallOnBroomClean(AreaType::bedroom);
  // Of the four raises, only the one made while the component was disabled is missed.
  EXPECT_EQ(l->heard, 3);
  EXPECT_EQ(EventBroker::OnBroomClean.Count(), 1u);
  Destroy(l->gameObject());
  engine.StepFrames(1);
  EXPECT_EQ(EventBroker::OnBroomClean.Count(), 0u);
}

TEST_F(BrokerOwners, ADestroyedSubscriberIsNeverCalledEvenIfItsHandleLivesOn) {
  Hearer* l = GameObject::Create("hearer")->AddComponent<Hearer>();
  // The handle outlives the component, so only the owner check protects the call.
  Subscription kept = EventBroker::OnBroomClean.Subscribe(l, &Hearer::Heard);
  EventBroker::CallOnBroomClean(AreaType::bedroom);
  ASSERT_EQ(l->heard, 1);
  Destroy(l->gameObject());
  engine.StepFrames(1);
  EventBroker::CallOnBroomClean(AreaType::bedroom);  // would reach freed memory without the check
  // The counter cannot be read any more, as the component is gone, so the empty count is the
  // evidence. The Reset below must then cope with an entry already removed.
  EXPECT_EQ(EventBroker::OnBroomClean.Count(), 0u) << "the dead subscriber was dropped";
  kept.Reset();
}

}  // namespace

namespace testing {
namespace {

// The house's own subscribers, switched off and on again, still hear their event.
class HouseSubscribers : public HouseFixture {};

TEST_F(HouseSubscribers, ReEnabledSubscribersHearTheNextEvent) {
  struct Case {
    const char* name;
    // Taking the fixture as an argument lets each case look up its subscriber after its own start,
    // not keep one from an earlier start.
    std::function<Behaviour*(HouseSubscribers&)> subscriber;
    std::function<void()> raise;
    std::function<bool(HouseSubscribers&)> heard;
  };
  const std::vector<Case> cases = {
      {"dust cover",
       [](HouseSubscribers& f) -> Behaviour* {
         return f.Item(AreaType::bedroom, "lamp")->FindChild("cover_1")->GetComponent<DustCover>();
       },
       [] { EventBroker::CallOnDustCoverRemove(AreaType::bedroom); },
       [](HouseSubscribers& f) { return !f.Active(f.Item(AreaType::bedroom, "lamp")->FindChild("cover_1")); }},
      {"decoration record", [](HouseSubscribers& f) -> Behaviour* { return f.Of<DecorData>(AreaType::bedroom); },
       [] { EventBroker::CallOnTaskDataSaved(AreaType::bedroom, "bed", "bed", 3, false); },
       [](HouseSubscribers& f) { return f.Of<DecorData>(AreaType::bedroom)->GetDecorId("bed", "bed") == 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the first case starts the house from nothing; later ones restart it.
    ASSERT_TRUE(&c == &cases.front() ? StartMeta() : Restart());
    Behaviour* b = c.subscriber(*this);
    ASSERT_NE(b, nullptr);
    b->SetEnabled(false);
    b->SetEnabled(true);
    c.raise();
    Wait(2);
    EXPECT_TRUE(c.heard(*this));
  }
}

}  // namespace
}  // namespace testing
}  // namespace lumen
