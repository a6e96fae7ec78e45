// Looks of the house's items where streaming and saves go wrong or arrive late: a still look
// that settles before the last previews, a damaged decor record, and the festive preview of a
// single item.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "meta/world/decor_item.h"
#include "meta/world/house_fixture.h"
#include "meta/world/single_item.h"

namespace lumen::testing {
namespace {

/// Holds the asset worker until opened: loads already cached still arrive, new ones wait. Frames
/// go on meanwhile, as in a window on a slow machine (a headless frame would wait for the worker).
class WorkerGate {
 public:
  WorkerGate() {
    Instance<AssetWorker>::Require().SetDelivery(AssetWorker::Delivery::WhenReady);
    Instance<AssetWorker>::Require().Run<int>(
        [this] {
          std::unique_lock lock(mutex_);
          cv_.wait(lock, [this] { return open_; });
          return 0;
        },
        [](int&) {});
  }
  ~WorkerGate() {
    Open();
    Instance<AssetWorker>::Require().SetDelivery(AssetWorker::Delivery::FrameLocked);
  }
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    cv_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

class ItemLooksTest : public HouseFixture {
 public:
  DecorItem* Decor(AreaType a, const std::string& key) { return Item(a, key)->GetComponent<DecorItem>(); }
};

TEST_F(ItemLooksTest, PreviewsArrivingAfterTheStillLookSettledAreDropped) {
  ASSERT_TRUE(StartMeta());
  Of<DecorData>(AreaType::entrance)->SaveData("door", "door", 1, false);
  ASSERT_TRUE(Restart());
  DecorItem* door = Decor(AreaType::entrance, "door");
  ASSERT_EQ(LookNames(AreaType::entrance, "door"), std::vector<std::string>{"entrance_door_new_1_plain"});
  {
    WorkerGate gate;
    // Redecorated and saved while the previews are still streaming.
    EventBroker::CallOnOptionSelected(AreaType::entrance, "door", 2, true);
    EventBroker::CallOnTaskDataSaved(AreaType::entrance, "door", "door", 1, true);
    Wait(8.2);
    EXPECT_EQ(LookNames(AreaType::entrance, "door"), std::vector<std::string>{"entrance_door_new_1_plain"})
        << "the still look, already streamed, settles first";
    gate.Open();
    Settle();
    Settle();
  }
  EXPECT_EQ(LookNames(AreaType::entrance, "door"), std::vector<std::string>{"entrance_door_new_1_plain"});
  EXPECT_TRUE(door->animItems.empty());
  // The next redecoration streams its previews anew.
  EventBroker::CallOnOptionSelected(AreaType::entrance, "door", 3, true);
  Settle();
  Settle();
  EXPECT_EQ(LookNames(AreaType::entrance, "door"), std::vector<std::string>{"entrance_door_new_3_anim"});
}

TEST_F(ItemLooksTest, ALookTheItemDoesNotHaveKeepsTheOldLookAndIsLoggedOnce) {
  ASSERT_TRUE(StartMeta());
  struct Case {
    const char* key;
    int look;
  };
  for (const Case& c : {Case{"door", 7}, Case{"bench", 5}, Case{"mirror", -3}}) {
    SCOPED_TRACE(c.key);
    Of<DecorData>(AreaType::entrance)->SaveData(c.key, c.key, c.look, false);
    Log::Capture log;
    ASSERT_TRUE(Restart());
    DecorItem* item = Decor(AreaType::entrance, c.key);
    EXPECT_TRUE(Active(item->oldItem.get()));
    EXPECT_TRUE(ShownLooks(AreaType::entrance, c.key).empty());
    const std::string line = fmt::format("decor record of entrance: {}/{} holds look {}", c.key, c.key, c.look);
    EXPECT_EQ(log.Count(line), 1u);
    // Cancelling a redecoration of it puts the old look back, not nothing.
    EventBroker::CallOnOptionSelected(AreaType::entrance, c.key, 1, true);
    Settle();
    Settle();
    EventBroker::CallOnOptionHide(AreaType::entrance, c.key, c.look, true);
    EXPECT_TRUE(Active(item->oldItem.get()));
    EXPECT_TRUE(ShownLooks(AreaType::entrance, c.key).empty());
  }
}

TEST_F(ItemLooksTest, ADoneSingleItemPreviewsItsFestiveLook) {
  ASSERT_TRUE(StartMeta());
  Of<DecorData>(AreaType::bedroom)->SaveData("plant", "plant", 1, false);
  ASSERT_TRUE(Restart());
  ASSERT_EQ(LookNames(AreaType::bedroom, "plant"), std::vector<std::string>{"bedroom_plant_new_1_plain"});
  // The festival's panel opens on look 4, in redecoration mode.
  EventBroker::CallOnOptionSelected(AreaType::bedroom, "plant", 4, true);
  Settle();
  EXPECT_EQ(LookNames(AreaType::bedroom, "plant"), std::vector<std::string>{"bedroom_plant_new_4_anim"});
  EventBroker::CallOnOptionHide(AreaType::bedroom, "plant", 1, true);
  EXPECT_EQ(LookNames(AreaType::bedroom, "plant"), std::vector<std::string>{"bedroom_plant_new_1_plain"});
  // Other items' previews leave it alone; a second preview reuses the loaded look.
  EventBroker::CallOnOptionSelected(AreaType::bedroom, "bed", 4, true);
  EventBroker::CallOnOptionSelected(AreaType::bedroom, "plant", 4, true);
  EXPECT_EQ(LookNames(AreaType::bedroom, "plant"), std::vector<std::string>{"bedroom_plant_new_4_anim"});
  EventBroker::CallOnTaskDataSaved(AreaType::bedroom, "plant", "plant", 4, true);
  Settle();
  EXPECT_EQ(LookNames(AreaType::bedroom, "plant"), std::vector<std::string>{"bedroom_plant_new_4_plain"});
}

}  // namespace
}  // namespace lumen::testing
