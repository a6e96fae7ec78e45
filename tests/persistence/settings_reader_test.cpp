// Every reader of a settings file keeps one rule: a key of the wrong kind or out of range keeps its
// default with one error naming the file and the key, and the other keys are still read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "persistence/data_keys.h"
#include "persistence/default_game_data.h"
#include "persistence/file_settings.h"
#include "platform/core/data_paths.h"
#include "platform/core/log.h"
#include "platform/render/screen.h"
#include "platform/services/app_links.h"
#include "platform/services/lives.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/service_paths.h"
#include "shell/meta_game_settings.h"

namespace lumen {
namespace {
namespace fs = std::filesystem;

// One settings file and what reading it must give. The text holds a bad key beside good ones in
// most cases, so readAndCheck can see both the kept default and the values that were still read.
struct Case {
  const char* what;
  const char* file;  // under settings/
  const char* text;
  std::function<void()> readAndCheck;  // reads the file the game's way; checks good and bad keys
  const char* badKey;                  // every error names it; null: no error
  // Compared when badKey is set; with a null badKey the expected number is 0 whatever stands here.
  size_t errors = 1;
};

class SettingsReaderTest : public ::testing::Test {
 protected:
  // The process id keeps test programs running side by side out of each other's folder. The nested
  // files folder must exist beforehand, since opening a stream for writing does not create
  // folders.
  SettingsReaderTest() {
    dir = fs::temp_directory_path() / ("lumen-settings-rule-" + std::to_string(::getpid()));
    fs::create_directories(dir / "content/settings/files");
    // The cases provoke errors on purpose, so console output is off until the destructor turns it
    // on again.
    Log::SetConsole(false);
  }
  ~SettingsReaderTest() override {
    Log::SetConsole(true);
    fs::remove_all(dir);
  }
  // Writes the case's file, points content at the temporary folder, captures the log while the
  // case reads, then checks the number of errors and the wording of each.
  void Run(const Case& c) {
    SCOPED_TRACE(c.what);
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // read. Opening it also empties the file, which matters because several cases reuse
    // files/a.json.
    std::ofstream(dir / "content/settings" / c.file) << c.text;
    DataPaths::Scope folders(DataPaths::Get().WithContent(dir / "content").WithData({}));
    Log::Capture log;
    c.readAndCheck();
    // This has to be an ASSERT: with a null badKey it leaves Run if there is an error, so the loop
    // below never builds a string from a null pointer.
    ASSERT_EQ(log.Errors().size(), c.badKey ? c.errors : 0u) << (log.Lines().empty() ? "" : log.Lines()[0]);
    for (const auto& e : log.Errors()) {
      EXPECT_NE(e.find(c.file), std::string::npos) << e;
      // Just the opening quote is matched, so badKey may be the start of a longer name. For
      // example "areaTypeStates[" fits an error about whichever entry of that list was refused.
      EXPECT_NE(e.find(std::string("\"") + c.badKey), std::string::npos) << e;
    }
  }
  fs::path dir;
};

TEST_F(SettingsReaderTest, AWrongKeyKeepsItsDefaultWithOneErrorAndTheRestIsRead) {
  const Case cases[] = {
      {"a record's location by name", "files/a.json", R"({"fileName": "a.json", "filePath": "Resources"})",
       [] {
         auto s = FileSettings::LoadAsset("files/a.json");
         ASSERT_TRUE(s);
         // The location may be given by its name as well as by number, as the later case with 2
         // does.
         EXPECT_EQ(s->filePath, FilePath::Resources);
       },
       nullptr},
      {"a record's location that is none", "files/a.json", R"({"fileName": "a.json", "filePath": "Attic"})",
       [] {
         auto s = FileSettings::LoadAsset("files/a.json");
         ASSERT_TRUE(s);
         EXPECT_EQ(s->fileName, "a.json");
         EXPECT_EQ(s->filePath, FilePath::PersistentData);
       },
       "filePath"},
      // A record without a file name would be written to its folder: the asset is refused.
      {"a record's name of the wrong kind", "files/a.json", R"({"fileName": 7, "filePath": 2})",
       [] { EXPECT_FALSE(FileSettings::LoadAsset("files/a.json")); }, "fileName", 2},
      {"a record key", "data_keys.json", R"({"TaskData_TaskData": 5, "DecorData_DecorData": "decor"})",
       [] {
         auto k = DataKeys::LoadAsset("data_keys.json");
         ASSERT_TRUE(k);
         // The number 5 is not text, so this key keeps its built-in name while its neighbour is
         // replaced.
         EXPECT_EQ(k->TaskData_TaskData, "task_data");
         EXPECT_EQ(k->DecorData_DecorData, "decor");
       },
       "TaskData_TaskData"},
      {"a first-run count", "default_game_data.json", R"({"Stars": "two", "Gems": 3, "CurrentArea": "kitchen"})",
       [] {
         auto d = DefaultGameData::LoadAsset("default_game_data.json");
         ASSERT_TRUE(d);
         // The default of this settings type is 0, unlike the 1000 that an unwritten player record
         // reads.
         EXPECT_EQ(d->Stars, 0);
         EXPECT_EQ(d->Gems, 3);
         EXPECT_EQ(d->CurrentArea, AreaType::kitchen);
       },
       "Stars"},
      {"first-run area states", "default_game_data.json",
       R"({"areaTypeStates": [{"areaType": "kitchen", "areaState": "unlocked"}, 5, {"areaType": 9, "areaState": 1}]})",
       [] {
         auto d = DefaultGameData::LoadAsset("default_game_data.json");
         ASSERT_TRUE(d);
         // Of three entries the kitchen one survives. The plain 5 and the entry with area 9 are
         // dropped, which accounts for the two errors expected.
         ASSERT_EQ(d->areaTypeStates.size(), 1u);
         EXPECT_EQ(d->areaTypeStates[0], (AreaTypeState{AreaType::kitchen, AreaState::unlocked}));
       },
       "areaTypeStates[", 2},
      {"a frame rate", "game_settings.json", R"({"targetFrameRate": "fast", "metaScreenOrientation": "portrait"})",
       [] {
         const GameSettings s = GameSettings::Load("game_settings.json");
         EXPECT_EQ(s.targetFrameRate, 60);
         EXPECT_EQ(s.metaScreenOrientation, ScreenOrientation::Portrait);
       },
       "targetFrameRate"},
      {"an orientation", "game_settings.json", R"({"targetFrameRate": 30, "mainScreenOrientation": "sideways"})",
       [] {
         const GameSettings s = GameSettings::Load("game_settings.json");
         EXPECT_EQ(s.targetFrameRate, 30);
         EXPECT_EQ(s.mainScreenOrientation, ScreenOrientation::Portrait);
       },
       "mainScreenOrientation"},
      {"lives out of range", "lives.json", R"({"maxLives": 0, "refillSeconds": 600})",
       [] {
         const LivesSettings s = LivesSettings::FromSettings();
         // A 0 is of the right kind but out of range, so it is treated like a wrong kind and the
         // default 5 stays.
         EXPECT_EQ(s.maxLives, 5);
         EXPECT_EQ(s.refillSeconds, 600);
       },
       "maxLives"},
      {"a lives text", "lives.json", R"({"notificationTitle": 3, "maxLives": 2})",
       [] {
         const LivesSettings s = LivesSettings::FromSettings();
         // Compared with a freshly built value, so changing the default text does not break this
         // check.
         EXPECT_EQ(s.notificationTitle, LivesSettings{}.notificationTitle);
         EXPECT_EQ(s.maxLives, 2);
       },
       "notificationTitle"},
      {"a remote configuration latency", "remote_config.json", R"({"fetchLatency": "slow", "cancelFetch": true})",
       [] {
         // Reading takes two steps here, yet the error must still name remote_config.json,
         // although FromJson receives just what LoadSettings returned.
         const auto s = RemoteConfigSettings::FromJson(ServicePaths::LoadSettings("remote_config.json"));
         EXPECT_EQ(s.fetchLatency, RemoteConfigSettings{}.fetchLatency);
         EXPECT_TRUE(s.cancelFetch);
       },
       "fetchLatency"},
      {"an installed app", "cross_promotion.json", R"({"installed": ["a", 3, "b"]})",
       [] { EXPECT_EQ(ListedAppLinks::InstalledFromSettings(), (std::vector<std::string>{"a", "b"})); },
       "installed[1]"},
  };
  // A failed ASSERT inside Run returns from that call alone, so the remaining cases are still
  // tried.
  for (const Case& c : cases) Run(c);
}

}  // namespace
}  // namespace lumen
