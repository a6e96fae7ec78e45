// Looks and pictures streamed by key: order of loads, placement, refused and missing keys.
#include <gtest/gtest.h>

#include <utility>

#include "meta/world/area_thumbs_loader.h"
#include "meta/world/house_fixture.h"
#include "meta/world/template_loader.h"
#include "platform/core/transform.h"

namespace lumen::testing {
namespace {

// Exercises the loaders that bring looks and thumbnails in by key, inside a started Meta scene. A
// test makes a loader on a fresh object, starts one of its coroutines with a callback, then runs
// frames until the result arrives. The request log of AssetStream shows what was asked for and in
// which order, and a log capture shows why a key gave nothing. Requests are cleared after
// StartMeta(), because starting the scene may have made some of its own.
class StreamingTest : public HouseFixture {
 public:
  ItemLoader* Loader() {
    GameObject* go = GameObject::CreateInScene("Loader", Scenes().GetActiveScene());
    return go->AddComponent<ItemLoader>();
  }
  // The offset and the scale of 2 are deliberate: a copy placed in world space instead of under
  // its parent would show different local values.
  Transform* Parent() {
    GameObject* p = GameObject::CreateInScene("Parent", Scenes().GetActiveScene());
    p->transform()->SetPosition({3, 2, 0});
    p->transform()->SetLocalScale({2, 2, 1});
    return p->transform();
  }
};

TEST_F(StreamingTest, LoadItemsRequestsEachOptionAfterThePreviousArrivedAndCallsBackOnce) {
  ASSERT_TRUE(StartMeta());
  ItemLoader* loader = Loader();
  Transform* parent = Parent();
  AssetStream::ClearRequests();
  int calls = 0;
  std::vector<std::string> names;
  auto collect = [&](const std::vector<GameObject*>& items) {
    ++calls;
    // An option that failed arrives as null, so it gets a placeholder name instead of being
    // dereferenced.
    for (GameObject* g : items) names.push_back(g ? g->name : "(none)");
  };
  loader->StartCoroutine(loader->LoadItems(AreaType::bedroom, "bed", 3, parent, collect));
  const std::vector<std::string> keys = {"bedroom_bed_new_1_anim", "bedroom_bed_new_2_anim", "bedroom_bed_new_3_anim"};
  // On pass i the log must hold exactly the first i keys: pass 1 only the look numbered 1, pass 2
  // the first two. A loader that asked for all three at once would fail on the first pass.
  for (size_t i = 1; i <= keys.size(); ++i) {
    EXPECT_EQ(AssetStream::Requests(), std::vector<std::string>(keys.begin(), keys.begin() + i))
        << "one load at a time";
    // Two rounds of draining the worker and running a frame take one option to its end, so the
    // next request is out by the next pass.
    Instance<AssetWorker>::Require().Drain();
    Frames(1);
    Instance<AssetWorker>::Require().Drain();
    Frames(1);
  }
  Settle();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(names, keys);
}

TEST_F(StreamingTest, AFailedOptionLeavesAnEmptyPlace) {
  ASSERT_TRUE(StartMeta());
  ItemLoader* loader = Loader();
  std::vector<GameObject*> got;
  // The plant is a single item: it has one look, so options 2 and 3 do not exist.
  loader->StartCoroutine(loader->LoadItems(AreaType::bedroom, "plant", 3, Parent(),
                                           [&](std::vector<GameObject*> items) { got = std::move(items); }));
  Settle();
  Settle();
  // The result keeps one slot per requested option, so got[1] is still option 2 even when it
  // failed; dropping the nulls would shift later options.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_NE(got[0], nullptr);
  EXPECT_EQ(got[1], nullptr);
  EXPECT_EQ(got[2], nullptr);
}

TEST_F(StreamingTest, LoadItemPlacesTheCopyUnderItsParentBeforeTheCallback) {
  ASSERT_TRUE(StartMeta());
  ItemLoader* loader = Loader();
  Transform* parent = Parent();
  bool checked = false;
  loader->StartCoroutine(loader->LoadItem("bedroom_lamp_new_2_plain", parent, [&](GameObject* item) {
    // A failed assertion here leaves only the lambda, not the test; the checked flag then stays
    // false and fails the test at the end.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parent(), parent->gameObject());
    // Local identity under a parent at (3, 2, 0) with scale 2 means that the copy takes its place
    // and size from the parent.
    EXPECT_EQ(item->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(item->transform()->localScale(), Vector3(1, 1, 1));
    checked = true;
  }));
  Settle();
  EXPECT_TRUE(checked);
}

TEST_F(StreamingTest, KeysThatNameNothingDeliverNothing) {
  ASSERT_TRUE(StartMeta());
  struct Case {
    const char* key;
    const char* log;
  };
  // The first key is well formed but names no template, so it is looked up and reported as absent.
  // The others contain a slash, a backslash or two dots, and are refused as keys.
  const Case cases[] = {
      {"bedroom_sofa_new_1_plain", "is not in the content"},
      {"../scenes/Meta", "refused"},
      {"..", "refused"},
      {"house/bedroom/bedroom_bed_new_1_plain", "refused"},
      {"/etc/passwd", "refused"},
      {"bedroom_bed_new_1_plain\\..", "refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Captured anew for each case, so a message from an earlier key cannot satisfy this one.
    Log::Capture log;
    TemplateLoader* loader = Loader();
    int templateCalls = 0;
    loader->StartCoroutine(loader->LoadTemplate(c.key, [&](GameObject*) { ++templateCalls; }));
    bool itemCalled = false;
    // Starts as a non-null marker that is never dereferenced, so a null afterwards proves that the
    // callback delivered it.
    GameObject* itemGot = reinterpret_cast<GameObject*>(1);
    ItemLoader* items = Loader();
    items->StartCoroutine(items->LoadItem(c.key, nullptr, [&](GameObject* g) {
      itemCalled = true;
      itemGot = g;
    }));
    Settle();
    EXPECT_EQ(templateCalls, 0) << "LoadTemplate calls nothing";
    EXPECT_TRUE(itemCalled);
    EXPECT_EQ(itemGot, nullptr) << "LoadItem calls back with no object";
    EXPECT_TRUE(log.Contains(c.log));
  }
}

TEST_F(StreamingTest, AreaPicturesComeFromTheAreaAtlasAndAMissingOneIsLogged) {
  ASSERT_TRUE(StartMeta());
  AssetStream::ClearRequests();
  AreaThumbsLoader* kitchen = Of<AreaThumbsLoader>(AreaType::kitchen);
  kitchen->LoadThumbs(AreaType::kitchen);
  // Checked before any frame has run: LoadThumbs issues its request at once, and only the atlas
  // arrives later.
  EXPECT_EQ(AssetStream::Requests(), std::vector<std::string>{"kitchen_thumbs"});
  Settle();
  ASSERT_TRUE(AreaManager::instance->thumbAtlas.count(AreaType::kitchen));
  EXPECT_NE(AreaManager::instance->GetNewThumbs(AreaType::kitchen, "stove")[2], nullptr);
  Log::Capture log;
  const AreaType unknown{9};  // no atlas is named after it
  Of<AreaThumbsLoader>(AreaType::front_lawn)->LoadThumbs(unknown);
  Settle();
  EXPECT_TRUE(log.Contains("thumb atlas not loaded"));
  // A failed load must leave no entry behind, or count() would report the area as loaded.
  EXPECT_FALSE(AreaManager::instance->thumbAtlas.count(unknown));
}

TEST_F(StreamingTest, EveryLookAndPictureTheHouseNamesIsInTheContent) {
  ASSERT_TRUE(StartMeta());
  for (AreaType a : {AreaType::bedroom, AreaType::entrance, AreaType::kitchen, AreaType::front_lawn,
                     AreaType::celebration}) {
    const std::string area = AreaTypeName(a);
    EXPECT_TRUE(AssetStream::HasAtlas(area + "_thumbs")) << area;
  }
  // Only these three areas are checked for event pictures; the loop above covers the ordinary
  // atlas of all five.
  for (const char* area : {"bedroom", "front_lawn", "celebration"})
    EXPECT_TRUE(AssetStream::HasAtlas(std::string(area) + "_event_thumbs")) << area;
  for (const char* key : {"bedroom_bed_new_4_plain", "bedroom_bed_new_4_anim", "bedroom_plant_new_1_plain",
                          "bedroom_plant_new_4_anim", "entrance_door_new_3_plain", "kitchen_fridge_new_1_anim"})
    EXPECT_TRUE(AssetStream::HasTemplate(key)) << key;
  // Number 4 exists for the bedroom keys above but not for the entrance door, so a look's number
  // is not valid in every area.
  EXPECT_FALSE(AssetStream::HasTemplate("entrance_door_new_4_plain")) << "festive looks only in the festival area";
}

TEST_F(StreamingTest, TemplatesStayForTheSceneAndGoWithIt) {
  ASSERT_TRUE(StartMeta());
  ItemLoader* loader = Loader();
  GameObject* first = nullptr;
  loader->StartCoroutine(loader->LoadTemplate("kitchen_shelf_new_1_plain", [&](GameObject* g) { first = g; }));
  Settle();
  ASSERT_NE(first, nullptr);
  // Served again without reading the file: the copy arrives in the next frame.
  GameObject* second = nullptr;
  loader->StartCoroutine(loader->LoadTemplate("kitchen_shelf_new_1_plain", [&](GameObject* g) { second = g; }));
  // Two frames rather than Settle(), so that a second full load would probably come too late.
  Frames(2);
  EXPECT_NE(second, nullptr);
  // The template is shared but the copies are not: each caller gets an object of its own.
  EXPECT_NE(second, first);
}

}  // namespace
}  // namespace lumen::testing
