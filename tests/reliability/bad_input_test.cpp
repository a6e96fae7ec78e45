// Files a player, a crash or another build can leave behind: each gives one clear error and
// costs nothing beyond the bad part itself.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/atomic_file.h"
#include "platform/core/data_paths.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/save/save_file.h"
#include "platform/save/scoped_save_dirs.h"
#include "platform/services/analytics_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/service_paths.h"
#include "persistence/coin_manager.h"

namespace lumen {
namespace {
namespace fs = std::filesystem;
using test::ScopedSaveDirs;

// Finds the copies that were moved aside, by the start of their name, since the rest of it varies.
// The order is that of the directory, so callers check that there is just one before using the
// first. The parent folder must exist, or the iterator throws.
std::vector<fs::path> Aside(const fs::path& file) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(file.parent_path()))
    if (e.path().filename().string().starts_with(file.filename().string() + ".corrupt-")) out.push_back(e.path());
  return out;
}

// The order of the members matters: `folders` is built from `dirs`, and is destroyed before it.
class ServiceFilesTest : public ::testing::Test {
 protected:
  ScopedSaveDirs dirs;
  DataPaths::Scope folders{DataPaths::Get().WithData(dirs.data())};
};

struct StateCase {
  const char* name;
  const char* text;
};

class RemoteConfigStateTest : public ServiceFilesTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(RemoteConfigStateTest, AnUnreadableCacheIsMovedAsideAndTheDefaultsServe) {
  const fs::path path = dirs.data() / "remote_config_state.json";
  ScopedSaveDirs::Put(path, GetParam().text);
  Log::Capture log;
  // The cache is read by the constructor, so the file has to be in place and the log capture
  // running before this line.
  RemoteConfigService service(RemoteConfigSettings{});  // must not throw
  EXPECT_TRUE(service.Keys().empty()) << "nothing from the bad cache is served";
  ASSERT_EQ(log.Errors().size(), 1u) << ::testing::PrintToString(log.Errors());
  EXPECT_TRUE(log.Contains(path.string()));
  ASSERT_EQ(Aside(path).size(), 1u);
  // The bad file is kept byte for byte under its new name.
  EXPECT_EQ(ScopedSaveDirs::Get(Aside(path)[0]), GetParam().text);
  EXPECT_FALSE(fs::exists(path));

  Log::Capture again;
  // With the bad file moved away there is nothing left to complain about, so the error is not
  // repeated at each start.
  RemoteConfigService next(RemoteConfigSettings{});
  EXPECT_TRUE(again.Errors().empty()) << "the next start is clean";
}

// The cases cover fields of the wrong JSON type, a text that is no time, broken or empty JSON, and
// valid JSON whose top level is not an object.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoteConfigStateTest,
    ::testing::Values(StateCase{"HasFetchedAsText", R"({"hasFetched":"yes"})"},
                      StateCase{"FetchTimeAsNumber", R"({"fetchTime":12})"},
                      StateCase{"FetchTimeNotATime", R"({"fetchTime":"soon"})"},
                      StateCase{"ActiveAsList", R"({"active":[1,2]})"},
                      StateCase{"FetchedAsText", R"({"fetched":"x"})"},
                      StateCase{"NotJson", R"({"active":{)"}, StateCase{"Empty", ""},
                      StateCase{"TopLevelList", "[]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceFilesTest, AGoodCacheStillServesItsValues) {
  ScopedSaveDirs::Put(dirs.data() / "remote_config_state.json",
                      R"({"active":{"ad_interval":"3"},"hasFetched":false,"fetchTime":"2026-12-01T10:00:00"})");
  Log::Capture log;
  RemoteConfigService service(RemoteConfigSettings{});
  // The value is stored as the text "3" and converted when it is read.
  EXPECT_EQ(service.GetValue("ad_interval").LongValue(), 3);
  EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

TEST_F(ServiceFilesTest, AnalyticsEventsAreAppendedAfterEarlierRunsAndAPartialLine) {
  const fs::path path = dirs.data() / "analytics.jsonl";
  ScopedSaveDirs::Put(path, "{\"name\":\"old\"}\n{\"name\":\"cut of");  // an earlier run killed mid-line
  // The size before the service starts marks where old bytes end, so the old part and the new tail
  // can be checked separately.
  const auto before = fs::file_size(path);
  AnalyticsService service(AnalyticsSettings{});
  service.LogEvent("first_launch");
  service.LogEvent("level_start", "level_id", "level_4");
  const std::string text = ScopedSaveDirs::Get(path);
  EXPECT_EQ(text.substr(0, before), "{\"name\":\"old\"}\n{\"name\":\"cut of") << "earlier bytes are never rewritten";
  auto tail = text.substr(before);
  ASSERT_FALSE(tail.empty());
  EXPECT_EQ(tail[0], '\n') << "the first new event starts its own line";
  // One newline closes the cut line and one ends each of the two events, 1 + 2 = 3.
  EXPECT_EQ(std::count(tail.begin(), tail.end(), '\n'), 3);
  EXPECT_NE(tail.find("\"first_launch\""), std::string::npos);
  EXPECT_NE(tail.find("\"level_4\""), std::string::npos);
}

// Each member needs the one before it: the store lies in the temporary folder and the scope refers
// to the store. They are destroyed in the opposite order.
class PrefsFixture : public ::testing::Test {
 protected:
  ScopedSaveDirs dirs;
  PrefsStore store = PrefsStore::Open(dirs.data() / "prefs.json");
  PrefsScope scope{store};
};

// `stored` is raw text and not a number, so that a case can hold values no int64_t could; `logged`
// tells whether adding must report an error.
struct CoinCase {
  const char* name;
  const char* stored;
  int64_t add;
  int64_t expected;
  bool logged;
};

class TamperedCoinsTest : public PrefsFixture, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(TamperedCoinsTest, TheTotalNeverWraps) {
  const CoinCase& c = GetParam();
  Prefs::SetString(CoinManager::totalCoin, c.stored);
  CoinManager coins;
  // The capture starts after the manager is built, so an error seen here comes from using the
  // stored text, not from construction.
  Log::Capture log;
  coins.AddScore(c.add);
  EXPECT_EQ(coins.GetScore(), c.expected);
  // The corrected total is also written back, so a bad text does not survive the first change.
  EXPECT_EQ(Prefs::GetString(CoinManager::totalCoin), std::to_string(c.expected));
  EXPECT_EQ(!log.Errors().empty(), c.logged) << ::testing::PrintToString(log.Errors());
}

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// A sum outside the range stops at the nearest limit and is logged. From ...800, adding 7 gives
// exactly ...807, the maximum, without an error, while adding 25 would pass it. Text that cannot
// be read as an int64_t counts as 0, so adding 5 gives 5.
INSTANTIATE_TEST_SUITE_P(
    Totals, TamperedCoinsTest,
    ::testing::Values(CoinCase{"Plain", "100", 25, 125, false},
                      CoinCase{"AtTheTopPlusABox", "9223372036854775807", 25, kMax, true},
                      CoinCase{"JustBelowTheTop", "9223372036854775800", 25, kMax, true},
                      CoinCase{"ReachesTheTopExactly", "9223372036854775800", 7, kMax, false},
                      CoinCase{"AtTheBottomMinusSpend", "-9223372036854775808", -1, kMin, true},
                      CoinCase{"BeyondTheRange", "99999999999999999999", 5, 5, true},
                      CoinCase{"NotANumber", "lots", 5, 5, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ToggleCase {
  const char* name;
  const char* stored;  // nullptr: never written
  bool on;
  bool logged;
};

class ToggleValueTest : public PrefsFixture, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleValueTest, HasOneReading) {
  const ToggleCase& c = GetParam();
  // A null pointer leaves the key unwritten, which is not the same as an empty text: the first is
  // normal, the second is reported.
  if (c.stored) Prefs::SetString("SFXPrefrence", c.stored);
  Log::Capture log;
  EXPECT_EQ(Prefs::GetToggle("SFXPrefrence"), c.on);
  // The second read must give the same answer without logging again.
  EXPECT_EQ(Prefs::GetToggle("SFXPrefrence"), c.on);
  EXPECT_EQ(log.Errors().size(), c.logged ? 1u : 0u) << "reported once, not at every read";
}

// A missing key means on, and "False" or "false" means off. Unknown text also means on but is
// logged, so even "0" does not switch the toggle off.
INSTANTIATE_TEST_SUITE_P(Values, ToggleValueTest,
                         ::testing::Values(ToggleCase{"Missing", nullptr, true, false},
                                           ToggleCase{"True", "True", true, false},
                                           ToggleCase{"False", "False", false, false},
                                           ToggleCase{"LowerFalse", "false", false, false},
                                           ToggleCase{"Yes", "yes", true, true},
                                           ToggleCase{"Zero", "0", true, true},
                                           ToggleCase{"Empty", "", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
  const char* name;
  SaveLocation location;
  std::string path;
};

class SaveNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SaveNameTest, ANameThatLeavesItsFolderIsRefused) {
  // The folders are set up before the SaveFile is made, and are new for each case, so any regular
  // file found later was written by this Save().
  ScopedSaveDirs dirs;
  Log::Capture log;
  SaveFile file(SaveSettings{GetParam().location, GetParam().path, {}});
  EXPECT_FALSE(file.Save("a", 1));
  EXPECT_TRUE(log.Contains("is refused")) << ::testing::PrintToString(log.Errors());
  // Searches from the common root and not only the saves folder, so that a file which landed in a
  // neighbouring folder is found too.
  for (const auto& e : fs::recursive_directory_iterator(dirs.root()))
    EXPECT_FALSE(e.is_regular_file()) << "nothing written: " << e.path();
}

// "sub/../../x.json" starts out inside the folder: the first ".." only undoes "sub", and the
// second one leaves. A check of the beginning alone would let it through. An empty name is refused
// as well.
INSTANTIATE_TEST_SUITE_P(
    Names, SaveNameTest,
    ::testing::Values(NameCase{"ClimbsOut", SaveLocation::File, "../../x.json"},
                      NameCase{"ClimbsOutLater", SaveLocation::File, "sub/../../x.json"},
                      NameCase{"AbsoluteWithClimb", SaveLocation::File, "/tmp/lumen-nowhere/../x.json"},
                      NameCase{"ResourcesClimb", SaveLocation::Resources, "../x.json"},
                      NameCase{"Empty", SaveLocation::File, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the refusals: a slash in the name is allowed as long as the path stays
// inside. The test does not create "areas" itself.
TEST(SaveNames, ANameInsideASubfolderStillWorks) {
  ScopedSaveDirs dirs;
  SaveFile file(SaveSettings{SaveLocation::File, "areas/bedroom.json", {}});
  EXPECT_TRUE(file.Save("a", 1));
  EXPECT_TRUE(fs::exists(dirs.saves() / "areas" / "bedroom.json"));
}

}  // namespace
}  // namespace lumen
