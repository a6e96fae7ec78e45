// Hand-made hostile files for every reader of outside data: deep nesting, wrong kinds, bad
// UTF-8, oversized files. Each start gives a clear error and loses nothing beyond the bad part.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "persistence/gift_data.h"
#include "platform/core/atomic_file.h"
#include "platform/core/data_paths.h"
#include "platform/core/engine_fixture.h"
#include "platform/prefs/prefs_store.h"
#include "platform/save/aside_copy.h"
#include "platform/save/json_read.h"
#include "platform/save/save_file.h"
#include "platform/save/scoped_save_dirs.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/service_paths.h"
#include "platform/services/store.h"

namespace lumen::testing {
namespace {
namespace fs = std::filesystem;
using test::ScopedSaveDirs;

// Builds balanced brackets, so the text is well-formed JSON and depth is the one thing wrong with
// it: Deep(2) gives [[1]], and Deep(60000) is 120001 characters long.
std::string Deep(int levels, const std::string& inner = "1") {
  return std::string(levels, '[') + inner + std::string(levels, ']');
}

// Finds copies by their name prefix beside the file, whatever follows ".corrupt-". The error code
// keeps a missing folder from throwing when the listing opens; the result is then an empty list.
std::vector<fs::path> Aside(const fs::path& file) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(file.parent_path(), ec))
    if (e.path().filename().string().starts_with(file.filename().string() + ".corrupt-")) out.push_back(e.path());
  return out;
}

TEST(JsonNesting, CountsBracketsOutsideStringsOnly) {
  struct Case {
    const char* text;
    int depth;
  };
  // The fourth text ends its key with an escaped backslash, so the next quote does close the
  // string; taking that quote as escaped would count the two brackets in the value and give 3. In
  // the last text the four closers have nothing to close: a count that went below zero would hide
  // the bracket that follows.
  for (const Case& c : {Case{"1", 0}, Case{"[]", 1}, Case{R"({"a":[{"b":[]}]})", 4}, Case{R"(["[[[[", "\"[[["])", 1},
                        Case{R"({"k\\":"[["})", 1}, Case{"]]]][", 1}}) {
    EXPECT_EQ(JsonNestingDepth(c.text, 64), c.depth) << c.text;
  }
  EXPECT_EQ(JsonNestingDepth(Deep(60000), 64), 65) << "the scan stops past the limit";
  std::string problem;
  EXPECT_TRUE(ParseJson(Deep(60000), &problem).is_discarded());
  EXPECT_EQ(problem, "nests deeper than 64 levels");
  EXPECT_FALSE(ParseJson(Deep(kMaxJsonDepth), &problem).is_discarded()) << "the bound itself still reads";
  // The string still held the message of the refused parse, so finding it empty shows that a
  // successful parse clears it.
  EXPECT_TRUE(problem.empty());
}

// One reader, started on a data folder that also holds another, good record.
struct ReaderCase {
  const char* name;
  const char* file;  // below the data folder
  std::string text;
  std::function<void(const ScopedSaveDirs&, Engine&)> start;
  // True demands exactly one copy with the original bytes. False only skips that check:
  // ReceiptsOneBadEntry does leave a copy, as AStillDamagedFileIsCopiedAsideOnce shows.
  bool movedAside;
};

class HostileFiles : public EngineTest {
 protected:
  ScopedSaveDirs dirs;
  // Must stay below dirs: members are built in order of declaration and this one needs
  // dirs.data(). Destruction runs the other way, so the folder override ends before the folders it
  // points to.
  DataPaths::Scope folders{DataPaths::Get().WithData(dirs.data())};
};
class HostileFileTest : public HostileFiles, public ::testing::WithParamInterface<ReaderCase> {};

// Reads without writing, so the damaged file is still there for the next start. OpenGiftRecord
// would replace it with its Write.
void OpenGiftRecordOnly(const ScopedSaveDirs& dirs, Engine&) {
  SaveFile file(SaveSettings{SaveLocation::File, "gift.json", dirs.saves()});
  (void)file.Load<int>("task_gift_progress");
}
void OpenGiftRecord(const ScopedSaveDirs& dirs, Engine&) {
  SaveFile file(SaveSettings{SaveLocation::File, "gift.json", dirs.saves()});
  (void)file.Load<int>("task_gift_progress");
  EXPECT_TRUE(file.Write()) << "a record read from a hostile file still writes";
}
void OpenPrefs(const ScopedSaveDirs& dirs, Engine&) {
  PrefsStore store = PrefsStore::Open(dirs.data() / "prefs.json");
  store.SetInt("stars", 4);
  EXPECT_TRUE(store.Save());
}
// The service lives only for this body, so the error its case expects has to be logged while it is
// built or torn down.
void StartRemoteConfig(const ScopedSaveDirs&, Engine&) { RemoteConfigService service(RemoteConfigSettings{}); }
// Initialisation is answered after a latency, so the engine has to be stepped: 0.5 s leaves ample
// room for the 0.1 s set here. Nothing is asserted, because the callers judge the log and the
// files.
void InitialiseStore(const ScopedSaveDirs&, Engine& engine) {
  StoreSettings s;
  s.initLatency = 0.1;
  Store& store = Store::Install(std::move(s));
  struct Quiet : StoreListener {
    void OnInitializeFailed(InitializationFailureReason) override {}
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs&) override { return PurchaseProcessingResult::Complete; }
    void OnPurchaseFailed(const Product&, PurchaseFailureReason) override {}
    void OnInitialized(StoreController*, ExtensionProvider*) override {}
  } listener;
  store.Initialize(&listener, {{"noads", "", ProductType::NonConsumable}});
  engine.StepSeconds(0.5);
  // The listener is a local, while the store is reached by reference and outlives this call; it
  // has to drop the pointer before the function returns.
  store.Forget(&listener);
}
void LoadAdsSettings(const ScopedSaveDirs&, Engine&) { (void)ServicePaths::LoadSettings("ads.json"); }

TEST_P(HostileFileTest, StartsWithOneClearErrorAndKeepsTheOtherRecords) {
  const ReaderCase& c = GetParam();
  const fs::path path = dirs.data() / c.file;
  const fs::path other = dirs.saves() / "other.json";
  const std::string good = R"({"format":1,"values":{"decor_data":[{"key":"bed","decor_id":2}]}})";
  ScopedSaveDirs::Put(other, good);
  ScopedSaveDirs::Put(path, c.text);
  // Drops whatever setup logged, so the count below belongs to the reader alone.
  log.Clear();
  c.start(dirs, engine);  // must neither crash nor throw
  // An assertion that ends the test, because the next line reads the first error and needs it to
  // exist.
  ASSERT_EQ(log.Errors().size(), 1u) << ::testing::PrintToString(log.Errors());
  EXPECT_TRUE(log.Contains(path.string())) << log.Errors()[0];
  EXPECT_EQ(ScopedSaveDirs::Get(other), good) << "another record is untouched";
  if (c.movedAside) {
    ASSERT_EQ(Aside(path).size(), 1u);
    EXPECT_EQ(ScopedSaveDirs::Get(Aside(path)[0]), c.text) << "the bad file is kept as it was";
  }
}

// 60000 levels against a limit of 64: a reader that recursed once per level would go 60000 calls
// deep.
const std::string kDeep = Deep(60000);

// SaveDeepUnknownKey puts the damage under a key that is never loaded. The whole file still goes
// aside, although its task_gift_progress of 3 is sound, because depth is judged on the full text
// before any value is looked up.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileTest,
    ::testing::Values(
        ReaderCase{"SaveDeepValue", "saves/gift.json", R"({"format":1,"values":{"task_gift_progress":)" + kDeep + "}}",
                   OpenGiftRecord, true},
        ReaderCase{"SaveDeepUnknownKey", "saves/gift.json",
                   R"({"format":1,"values":{"task_gift_progress":3,"later":)" + kDeep + "}}", OpenGiftRecord, true},
        ReaderCase{"PrefsDeep", "prefs.json", R"({"format":1,"values":{"x":)" + kDeep + "}}", OpenPrefs, true},
        ReaderCase{"RemoteConfigCacheDeep", "remote_config_state.json", R"({"active":{"k":)" + kDeep + "}}",
                   StartRemoteConfig, true},
        ReaderCase{"ReceiptsDeep", "store_receipts.json", R"({"owned":)" + kDeep + "}", InitialiseStore, true},
        ReaderCase{"ReceiptsOneBadEntry", "store_receipts.json", R"({"owned":["noads",7]})", InitialiseStore, false},
        ReaderCase{"SettingsDeep", "settings/ads.json", R"({"units":)" + kDeep + "}", LoadAdsSettings, false}),
    [](const auto& info) { return std::string(info.param.name); });

// remote_config.json plays the fetched answer, a different file from the cached state in
// RemoteConfigCacheDeep. Its damage must reach the caller as a faulted task, not as an exception.
TEST_F(HostileFiles, ADeepRemoteConfigAnswerFailsTheFetchOnly) {
  ScopedSaveDirs::Put(dirs.data() / "remote_config.json", R"({"ad_interval":)" + kDeep + "}");
  RemoteConfigService service(RemoteConfigSettings{});
  std::optional<ConfigTask> result;
  service.FetchAsync([&](ConfigTask t) { result = t; });
  engine.StepSeconds(1.0);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->isFaulted);
  EXPECT_NE(result->error.find("nests deeper"), std::string::npos) << result->error;
}

TEST_F(HostileFiles, OneMalformedByteInOnePreferenceLosesThatEntryOnly) {
  const fs::path path = dirs.data() / "prefs.json";
  // Two entries are bad: a value holding the byte ff, which UTF-8 never uses, and a key where c3
  // opens a two-byte sequence that "(" cannot finish. The literal is split after \xff because b is
  // a hex digit and would be read as part of the escape.
  ScopedSaveDirs::Put(path, "{\"format\":1,\"values\":{\"stars\":{\"type\":\"int\",\"value\":40},"
                            "\"gems\":{\"type\":\"int\",\"value\":7},\"TotalCoin\":{\"type\":\"string\",\"value\":\"900\"},"
                            "\"name\":{\"type\":\"string\",\"value\":\"B\xff" "b\"},"
                            "\"\xc3(\":{\"type\":\"int\",\"value\":1}}}");
  log.Clear();
  PrefsStore store = PrefsStore::Open(path);
  EXPECT_EQ(store.GetInt("stars", 0), 40);
  EXPECT_EQ(store.GetInt("gems", 0), 7);
  EXPECT_EQ(store.GetString("TotalCoin", ""), "900");
  EXPECT_FALSE(store.HasKey("name"));
  EXPECT_EQ(log.Errors().size(), 2u) << "one error per dropped entry: " << ::testing::PrintToString(log.Errors());
  EXPECT_TRUE(fs::exists(path)) << "the file stays in use";
  EXPECT_EQ(Aside(path).size(), 1u);
}

TEST_F(HostileFiles, WritingTextThatIsNotUtf8NeverThrows) {
  SaveFile file(SaveSettings{SaveLocation::File, "names.json", dirs.saves()});
  EXPECT_TRUE(file.Save("name", std::string("B\xff" "b")));
  // The bad byte is stored as ef bf bd, the UTF-8 form of the replacement character U+FFFD; the
  // letters around it survive.
  EXPECT_NE(ScopedSaveDirs::Get(dirs.saves() / "names.json").find("B\xef\xbf\xbd" "b"), std::string::npos);
}

// A record that keeps one unreadable entry is opened at every start; its copy is kept once.
TEST_F(HostileFiles, AStillDamagedFileIsCopiedAsideOnce) {
  struct Case {
    const char* file;
    std::string text;
    std::function<void(const ScopedSaveDirs&, Engine&)> start;
  };
  for (const Case& c : {Case{"saves/gift.json", R"({"format":1,"values":{"task_gift_progress":"x"}})", OpenGiftRecordOnly},
                        Case{"store_receipts.json", R"({"owned":["noads",7]})", InitialiseStore}}) {
    SCOPED_TRACE(c.file);
    const fs::path path = dirs.data() / c.file;
    ScopedSaveDirs::Put(path, c.text);
    for (int start = 0; start < 3; ++start) c.start(dirs, engine);
    ASSERT_EQ(Aside(path).size(), 1u);
    // The added space leaves the JSON and its bad entry the same, yet a second copy is expected:
    // copies are told apart by the bytes of the file, not by the kind of damage.
    ScopedSaveDirs::Put(path, c.text + " ");  // other damage is kept as well
    c.start(dirs, engine);
    EXPECT_EQ(Aside(path).size(), 2u);
  }
}

TEST_F(HostileFiles, OversizedReceiptsAreMovedAside) {
  const fs::path path = dirs.data() / "store_receipts.json";
  fs::create_directories(path.parent_path());
  { std::ofstream(path) << R"({"owned":["noads"]})"; }
  // Growing the file pads it with zero bytes to one byte past the limit. The stream above was
  // closed by its own block, so its text is already on disk and cannot be flushed later.
  fs::resize_file(path, kMaxStateFileBytes + 1);
  log.Clear();
  InitialiseStore(dirs, engine);
  ASSERT_EQ(log.Errors().size(), 1u) << ::testing::PrintToString(log.Errors());
  EXPECT_NE(log.Errors()[0].find("bytes"), std::string::npos) << log.Errors()[0];
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(Aside(path).size(), 1u);
  // Aside returns a finished list, so removing files here does not disturb a running directory
  // scan.
  for (const auto& p : Aside(path)) fs::remove(p);
}

}  // namespace
}  // namespace lumen::testing
