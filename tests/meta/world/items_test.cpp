// The items that tasks change: decor previews and confirmation, single items, dust covers,
// box clean-up and waste, on the real bedroom and entrance.
#include <gtest/gtest.h>

#include "meta/world/box_clean_item.h"
#include "meta/world/decor_item.h"
#include "meta/world/dust_cover.h"
#include "meta/world/house_fixture.h"
#include "meta/world/single_item.h"
#include "platform/ui/animator.h"
#include "platform/render/sprite_renderer.h"

namespace lumen::testing {
namespace {

// Raises the broker's events directly, without executors or interface, and checks which looks,
// covers, heaps and waste the items then show. Wait moves the clock through delays and animations,
// while Settle lets streamed looks arrive, so tests of a look usually need both. Saved state is
// tested by writing to DecorData and calling Restart, because items take up their record when the
// scene starts. Restart unloads the scene, so item pointers must be looked up again afterwards.
class ItemsTest : public HouseFixture {
 public:
  // The scene must be loaded and the key must name an item of the area, since the result of the
  // lookup is used at once.
  DecorItem* Decor(AreaType a, const std::string& key) { return Item(a, key)->GetComponent<DecorItem>(); }
  // Anim("entrance", "door", 2) gives "entrance_door_new_2_anim". The name serves both as the
  // stream request and as the name of the shown object; settled looks end in "_plain" instead.
  static std::string Anim(const std::string& area, const std::string& key, int n) {
    return area + "_" + key + "_new_" + std::to_string(n) + "_anim";
  }
  // A trigger counts while it is still pending and also once the animator has moved on to its
  // clip, so the answer does not depend on whether a frame has run since.
  static bool Triggered(GameObject* g, const std::string& trigger, const std::string& clip) {
    auto* a = g ? g->GetComponent<Animator>() : nullptr;
    return a && (a->IsTriggerSet(trigger) || a->currentClip() == clip);
  }
};

TEST_F(ItemsTest, PreviewCancelAndConfirmOfAFreshDecorItem) {
  ASSERT_TRUE(StartMeta());
  // The entrance has three options per item.
  DecorItem* door = Decor(AreaType::entrance, "door");
  GameObject* old = door->oldItem.get();
  // Drops the requests made while the scene loaded, leaving those of this preview for the exact
  // comparison below.
  AssetStream::ClearRequests();
  EventBroker::CallOnOptionSelected(AreaType::entrance, "door", 2, false);
  Settle();
  Settle();
  // Choosing option 2 streams all three options, in order, not just the chosen one.
  EXPECT_EQ(AssetStream::Requests(),
            (std::vector<std::string>{Anim("entrance", "door", 1), Anim("entrance", "door", 2), Anim("entrance", "door", 3)}));
  ASSERT_EQ(door->animItems.size(), 3u);
  EXPECT_FALSE(Active(old));
  EXPECT_EQ(LookNames(AreaType::entrance, "door"), std::vector<std::string>{Anim("entrance", "door", 2)});
  // The list counts from zero, so option n sits at index n - 1.
  EXPECT_TRUE(Triggered(door->animItems[1].get(), "highlight", "highlight"));

  AssetStream::ClearRequests();
  EventBroker::CallOnOptionSelected(AreaType::entrance, "door", 3, false);
  EXPECT_TRUE(AssetStream::Requests().empty()) << "loaded previews are reused";
  // No Settle is needed here: with the previews loaded, the switch happens within the call.
  EXPECT_EQ(LookNames(AreaType::entrance, "door"), std::vector<std::string>{Anim("entrance", "door", 3)});

  Log::Capture log;
  // Hiding passes the look to return to. The door's own decorId is 0, so 0 matches it and brings
  // the old look back.
  EventBroker::CallOnOptionHide(AreaType::entrance, "door", 0, false);
  EXPECT_TRUE(Active(old));
  EXPECT_TRUE(ShownLooks(AreaType::entrance, "door").empty());
  EXPECT_FALSE(log.Contains("this.decorId != decorId"));
  // A value that differs from the item's own is logged, with the item's value first: 0 held, 2
  // passed.
  EventBroker::CallOnOptionHide(AreaType::entrance, "door", 2, false);
  EXPECT_TRUE(log.Contains("this.decorId != decorId --> 0 : 2"));
  EXPECT_EQ(door->animItems.size(), 3u) << "hidden previews stay for the next preview";

  EventBroker::CallOnOptionSelected(AreaType::entrance, "door", 1, false);
  EventBroker::CallOnTaskDataSaved(AreaType::entrance, "door", "door", 1, false);
  EXPECT_EQ(door->decorId, 1);
  EXPECT_TRUE(Triggered(door->animItems[0].get(), "selected", "selected"));
  // 7.8 s is just short of the 8 s the previews are kept, and 0.3 s more passes it. The Settle
  // after that lets the still look stream in and replace them.
  Wait(7.8);
  EXPECT_EQ(door->animItems.size(), 3u) << "the previews stay for 8 s";
  Wait(0.3);
  Settle();
  EXPECT_TRUE(door->animItems.empty());
  EXPECT_EQ(LookNames(AreaType::entrance, "door"), std::vector<std::string>{"entrance_door_new_1_plain"});
  EXPECT_FALSE(Active(old));
}

TEST_F(ItemsTest, FestivalAreaItemsPreviewFourLooks) {
  ASSERT_TRUE(StartMeta());
  DecorItem* bed = Decor(AreaType::bedroom, "bed");
  EventBroker::CallOnOptionSelected(AreaType::bedroom, "bed", 4, false);
  Settle();
  Settle();
  // Four previews where the entrance gets three: the festival's area setting adds the festive
  // look, number 4.
  ASSERT_EQ(bed->animItems.size(), 4u);
  EXPECT_EQ(LookNames(AreaType::bedroom, "bed"), std::vector<std::string>{Anim("bedroom", "bed", 4)});
}

TEST_F(ItemsTest, EventsForOtherItemsOrAreasChangeNothing) {
  ASSERT_TRUE(StartMeta());
  DecorItem* bed = Decor(AreaType::bedroom, "bed");
  // Three near misses: another item of the same area, then the same key in another area, once as a
  // save and once as a preview.
  EventBroker::CallOnTaskDataSaved(AreaType::bedroom, "lamp", "lamp", 2, false);
  EventBroker::CallOnTaskDataSaved(AreaType::entrance, "bed", "bed", 2, false);
  EventBroker::CallOnOptionSelected(AreaType::kitchen, "bed", 2, false);
  Settle();
  EXPECT_EQ(bed->decorId, 0);
  EXPECT_TRUE(bed->animItems.empty());
  EXPECT_TRUE(Active(bed->oldItem.get()));
}

TEST_F(ItemsTest, ChoicesMadeWhileThePreviewsStreamLandOnTheRightLook) {
  ASSERT_TRUE(StartMeta());
  DecorItem* mirror = Decor(AreaType::entrance, "mirror");
  EventBroker::CallOnOptionSelected(AreaType::entrance, "mirror", 1, false);
  // The second choice comes before the first set has loaded. It must not start another set, and
  // once the looks arrive the latest choice, 3, is the one shown.
  EventBroker::CallOnOptionSelected(AreaType::entrance, "mirror", 3, false);
  Settle();
  Settle();
  EXPECT_EQ(mirror->animItems.size(), 3u) << "one set of previews";
  EXPECT_EQ(LookNames(AreaType::entrance, "mirror"), std::vector<std::string>{Anim("entrance", "mirror", 3)});
  // Confirmed before a new set could arrive: the chosen look settles all the same.
  DecorItem* bench = Decor(AreaType::entrance, "bench");
  EventBroker::CallOnOptionSelected(AreaType::entrance, "bench", 2, false);
  // Saved with no preview loaded yet, so the "selected" trigger has to be given when the looks
  // arrive, on index 1 for option 2.
  EventBroker::CallOnTaskDataSaved(AreaType::entrance, "bench", "bench", 2, false);
  Settle();
  Settle();
  EXPECT_TRUE(Triggered(bench->animItems[1].get(), "selected", "selected"));
  Wait(8.1);
  Settle();
  EXPECT_EQ(LookNames(AreaType::entrance, "bench"), std::vector<std::string>{"entrance_bench_new_2_plain"});
}

TEST_F(ItemsTest, ADecoratedItemStartsWithItsSavedLookAndItsTapTarget) {
  ASSERT_TRUE(StartMeta());
  // An undecorated item has no active tap target; a saved look switches it on at the next start.
  EXPECT_FALSE(Active(Item(AreaType::bedroom, "bed")->FindChild("touch")));
  Of<DecorData>(AreaType::bedroom)->SaveData("bed", "bed", 3, false);
  ASSERT_TRUE(Restart());
  DecorItem* bed = Decor(AreaType::bedroom, "bed");
  EXPECT_EQ(bed->decorId, 3);
  EXPECT_EQ(LookNames(AreaType::bedroom, "bed"), std::vector<std::string>{"bedroom_bed_new_3_plain"});
  EXPECT_FALSE(Active(bed->oldItem.get()));
  EXPECT_TRUE(Active(Item(AreaType::bedroom, "bed")->FindChild("touch")));
}

TEST_F(ItemsTest, ASingleItemPlaysItsNewLookThenSettlesSixSecondsLater) {
  ASSERT_TRUE(StartMeta());
  SingleItem* plant = Item(AreaType::bedroom, "plant")->GetComponent<SingleItem>();
  EventBroker::CallOnSingleTaskCompleted(AreaType::bedroom, "plant");
  Settle();
  EXPECT_FALSE(Active(plant->oldItem.get()));
  EXPECT_EQ(LookNames(AreaType::bedroom, "plant"), std::vector<std::string>{"bedroom_plant_new_1_anim"});
  EXPECT_TRUE(Triggered(plant->animItem.get(), "selected", "selected"));
  // The frames run by Settle plus 5.8 s still fall short of 6 s; the next 0.3 s passes it.
  Wait(5.8);
  EXPECT_EQ(LookNames(AreaType::bedroom, "plant"), std::vector<std::string>{"bedroom_plant_new_1_anim"});
  Wait(0.3);
  AssetStream::ClearRequests();
  Frames(1);
  // The animated look stays until the still one has arrived.
  EXPECT_EQ(ShownLooks(AreaType::bedroom, "plant").size(), 1u);
  Settle();
  EXPECT_EQ(LookNames(AreaType::bedroom, "plant"), std::vector<std::string>{"bedroom_plant_new_1_plain"});
}

TEST_F(ItemsTest, DustCoversFadeForTheirOwnAreaOnlyAndStayGoneAfterARestart) {
  ASSERT_TRUE(StartMeta());
  GameObject* lampCover = Item(AreaType::bedroom, "lamp")->FindChild("cover_1");
  GameObject* sillCover = Item(AreaType::bedroom, "window_sill")->FindChild("cover_1");
  GameObject* benchCover = Item(AreaType::entrance, "bench")->FindChild("cover_1");
  EventBroker::CallOnDustCoverRemove(AreaType::bedroom);
  // Checked at 0.9 s, 1.25 s and 1.6 s after the event: still opaque, part way through the fade,
  // then switched off.
  Wait(0.9);
  EXPECT_FLOAT_EQ(lampCover->GetComponent<SpriteRenderer>()->color.a, 1.f) << "the fade starts 1 s later";
  Wait(0.35);
  const float mid = lampCover->GetComponent<SpriteRenderer>()->color.a;
  EXPECT_GT(mid, 0.f);
  EXPECT_LT(mid, 1.f);
  Wait(0.35);
  EXPECT_FALSE(Active(lampCover));
  EXPECT_FALSE(Active(sillCover));
  EXPECT_TRUE(Active(benchCover));
  // Saved progress for "cover_remove" keeps the covers off from the start.
  Of<DecorData>(AreaType::bedroom)->SaveData("cover_remove", "cover", -1, false);
  ASSERT_TRUE(Restart());
  EXPECT_FALSE(Active(Item(AreaType::bedroom, "lamp")->FindChild("cover_1")));
  EXPECT_TRUE(Active(Item(AreaType::entrance, "bench")->FindChild("cover_1")));
}

TEST_F(ItemsTest, TheBoxCleanUpTimeline) {
  ASSERT_TRUE(StartMeta());
  GameObject* heap = Item(AreaType::bedroom, "box_1");
  BoxCleanItem* box = heap->GetComponent<BoxCleanItem>();
  ASSERT_TRUE(Active(heap)) << "a heap still to clean is shown";
  EXPECT_FALSE(Active(box->box.get()));
  // Two near misses, the other heap of this area and the same key in another area, must leave the
  // box hidden.
  EventBroker::CallOnBoxClean(AreaType::bedroom, "box_2");
  EventBroker::CallOnBoxClean(AreaType::entrance, "box_1");
  Frames(1);
  EXPECT_FALSE(Active(box->box.get())) << "other heaps' events";
  EventBroker::CallOnBoxClean(AreaType::bedroom, "box_1");
  EXPECT_TRUE(Active(box->box.get()));
  // Times since the event: the clean-up items are still there at 2.9 s and gone at 3.1 s, the box
  // plays "hide" at 4.1 s with the heap still active, and by 5.3 s the whole heap is off.
  Wait(2.9);
  EXPECT_TRUE(Active(box->cleanupItems[0]->gameObject()));
  Wait(0.2);
  EXPECT_FALSE(Active(box->cleanupItems[0]->gameObject()));
  EXPECT_FALSE(Active(box->boxes[0]->gameObject()));
  EXPECT_FALSE(box->box->GetComponent<Animator>()->IsTriggerSet("hide") ||
               box->box->GetComponent<Animator>()->currentClip() == "hide");
  Wait(1.0);
  EXPECT_EQ(box->box->GetComponent<Animator>()->currentClip(), "hide");
  EXPECT_TRUE(Active(heap));
  Wait(1.2);
  EXPECT_FALSE(Active(heap));
  Of<DecorData>(AreaType::bedroom)->SaveData("box_clean", "box_1", -1, false);
  ASSERT_TRUE(Restart());
  EXPECT_FALSE(Active(Item(AreaType::bedroom, "box_1")) ) << "a packed heap starts hidden";
  EXPECT_TRUE(Active(Item(AreaType::bedroom, "box_2")));
}

TEST_F(ItemsTest, WasteGoesWithTheBroomOfItsArea) {
  ASSERT_TRUE(StartMeta());
  GameObject* papers = Item(AreaType::bedroom, "bed")->FindChild("waste");
  GameObject* hall = Item(AreaType::entrance, "door")->FindChild("waste");
  ASSERT_TRUE(Active(papers));
  EventBroker::CallOnBroomClean(AreaType::bedroom);
  // Waste goes within the call, with no wait, and for every item checked in the bedroom, while the
  // entrance keeps its own.
  EXPECT_FALSE(Active(papers));
  EXPECT_FALSE(Active(Item(AreaType::bedroom, "plant")->FindChild("waste")));
  EXPECT_TRUE(Active(hall));
  Of<DecorData>(AreaType::bedroom)->SaveData("broom_clean", "broom", -1, false);
  ASSERT_TRUE(Restart());
  EXPECT_FALSE(Active(Item(AreaType::bedroom, "bed")->FindChild("waste")));
  EXPECT_TRUE(Active(Item(AreaType::entrance, "door")->FindChild("waste")));
}

TEST_F(ItemsTest, TappingADecoratedItemAsksForItsRedecoration) {
  ASSERT_TRUE(StartMeta());
  Of<DecorData>(AreaType::bedroom)->SaveData("bed", "bed", 2, false);
  Of<DecorData>(AreaType::bedroom)->SaveData("lamp", "lamp", 4, false);
  ASSERT_TRUE(Restart());
  // Created after Restart, because unloading the scenes would take an earlier one with it.
  auto* ui = GameObject::CreateInScene("UI", Scenes().GetActiveScene())->AddComponent<RecordingUi>();
  MetaWorldUi::instance = ui;
  // Through the camera's tap selection, as the player taps it.
  ASSERT_TRUE(Tap("/bedroom/unlocked/bed/touch")) << lastTapError;
  ASSERT_EQ(ui->panels.size(), 1u);
  const RecordingUi::Panel& p = ui->panels[0];
  EXPECT_EQ(p.area, AreaType::bedroom);
  EXPECT_EQ(p.task, "bed");
  EXPECT_EQ(p.subTask, "bed");
  // The saved look is both the current decoration and the highlighted option, and the request is
  // marked as a redecoration.
  EXPECT_EQ(p.decorId, 2);
  EXPECT_EQ(p.selectionId, 2);
  EXPECT_TRUE(p.redecor);
  // The festive look was bought with gems: the three normal looks are not offered over it.
  Item(AreaType::bedroom, "lamp")->FindChild("touch")->GetComponent<DecorItemTouch>()->OnItemSelected();
  EXPECT_EQ(ui->panels.size(), 1u);
  // Looked up before the interface goes; the frame after Destroy lets the removal take effect, so
  // the last tap finds no interface.
  auto* touch = Item(AreaType::bedroom, "bed")->FindChild("touch")->GetComponent<DecorItemTouch>();
  Destroy(ui->gameObject());
  Frames(1);
  touch->OnItemSelected();  // no interface: skipped
}

}  // namespace
}  // namespace lumen::testing
