/*
 * Takes the simulated store through initialisation, replay of owned products and purchases, with a
 * listener that writes what it hears into one string. Comparing that string checks the content,
 * number and order of the notices together. The store answers after a latency, so tests step the
 * engine between a request and its result, and the listener receives the controller needed for
 * purchases when initialisation succeeds.
 */
#include "platform/services/store.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine_fixture.h"
#include "platform/core/main_thread_dispatcher.h"

namespace lumen::testing {
namespace {

class RecordingListener : public StoreListener {
 public:
  void OnInitializeFailed(InitializationFailureReason r) override { seen += std::string("initFailed:") + ToString(r) + ";"; }
  PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& a) override {
    seen += "processed:" + a.purchasedProduct.definition.id + ";";
    // Complete tells the store that the purchase has been dealt with.
    return PurchaseProcessingResult::Complete;
  }
  void OnPurchaseFailed(const Product& p, PurchaseFailureReason r) override {
    seen += "failed:" + p.definition.id + ":" + ToString(r) + ";";
  }
  void OnInitialized(StoreController* c, ExtensionProvider* e) override {
    controller = c;
    extensions = e;
    seen += "initialized;";
  }
  std::string seen;
  // Null until OnInitialized runs, so purchases must wait for it.
  StoreController* controller = nullptr;
  ExtensionProvider* extensions = nullptr;
};

class ConfirmingDialog : public PurchaseDialog {
 public:
  void Confirm(const Product& p, std::function<void(bool)> done) override {
    asked = p.definition.id;
    // Holds the answer back instead of giving it, so the test decides when and how the purchase
    // ends.
    answer = std::move(done);
  }
  std::string asked;
  std::function<void(bool)> answer;
};

class StoreTest : public EngineTest {
 public:
  // Installs a store with both latencies at 0.1 s and steps 0.5 s, so initialisation has succeeded
  // or failed by the time it returns. Tests that must act before the answer install the store
  // themselves.
  Store& Init(StoreSettings s) {
    s.initLatency = s.purchaseLatency = 0.1;
    Store& store = Store::Install(std::move(s));
    store.Initialize(&listener, {{"gem", "", ProductType::Consumable}, {"noads", "", ProductType::NonConsumable}});
    engine.StepSeconds(0.5);
    return store;
  }
  DispatchQueue queue;
  DispatchScope scope{queue};
  // The store is given this object's address, so a test's listener lives as long as the fixture.
  RecordingListener listener;
};

TEST_F(StoreTest, InitialisesThenReplaysOwnedProducts) {
  StoreSettings s;
  s.owned = {"noads"};
  Init(s);
  // Owned products come through ProcessPurchase, the same call as a new purchase, and must follow
  // "initialized" because the listener has no controller before that.
  EXPECT_EQ(listener.seen, "initialized;processed:noads;");
  ASSERT_NE(listener.controller, nullptr);
  EXPECT_NE(listener.controller->Find("gem"), nullptr);
  EXPECT_EQ(listener.controller->Find("none"), nullptr);
}

TEST_F(StoreTest, FailedInitialisationNamesItsReason) {
  StoreSettings s;
  s.initFailure = InitializationFailureReason::AppNotKnown;
  Store& store = Init(s);
  EXPECT_EQ(listener.seen, "initFailed:AppNotKnown;");
  EXPECT_FALSE(store.initialized());
}

TEST_F(StoreTest, WindowDialogDecidesThePurchase) {
  Store& store = Init({});
  ConfirmingDialog dialog;
  store.SetDialog(&dialog);
  // Drops the "initialized;" left by Init, so the string holds purchase results alone.
  listener.seen.clear();
  listener.controller->Purchase(*listener.controller->Find("gem"));
  // The dialog is asked during Purchase itself; no frame has passed yet.
  EXPECT_EQ(dialog.asked, "gem");
  dialog.answer(false);
  // Lets the cancelled purchase finish, its 0.1 s latency included, before the same product is
  // tried again.
  engine.StepSeconds(0.3);
  listener.controller->Purchase(*listener.controller->Find("gem"));
  dialog.answer(true);
  engine.StepSeconds(0.3);
  EXPECT_EQ(listener.seen, "failed:gem:UserCancelled;processed:gem;");
  // The dialog is a local object and must be detached before it goes out of scope.
  store.SetDialog(nullptr);
}

TEST_F(StoreTest, ListenerForgottenHearsNothing) {
  Store& store = Store::Install(StoreSettings{});
  store.Initialize(&listener, {{"gem", "", ProductType::Consumable}});
  // Comes between Initialize and the first step, while the answer is still pending. Init would
  // have stepped past that moment.
  store.Forget(&listener);
  engine.StepSeconds(1);
  EXPECT_EQ(listener.seen, "");
}

}  // namespace
}  // namespace lumen::testing

namespace lumen::testing {
namespace {

TEST_F(StoreTest, SecondInitialiseWhileTheFirstRunsGivesOneAnswerAndOneReplay) {
  StoreSettings s;
  s.owned = {"noads"};
  Store& store = Store::Install(s);
  store.Initialize(&listener, {{"noads", "", ProductType::NonConsumable}});
  // No time passes between the two calls, so the second arrives while the first is pending. It
  // must add neither another "initialized" nor another replay of "noads".
  store.Initialize(&listener, {{"noads", "", ProductType::NonConsumable}});
  engine.StepSeconds(1);
  EXPECT_EQ(listener.seen, "initialized;processed:noads;");
}

}  // namespace
}  // namespace lumen::testing
