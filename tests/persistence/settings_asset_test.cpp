/*
 * Checks that settings are read only from inside the settings folder, using a temporary tree that
 * has readable files on both sides of that boundary.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "persistence/settings_asset.h"
#include "platform/core/log.h"
#include "platform/core/data_paths.h"

namespace lumen {
namespace {
namespace fs = std::filesystem;

TEST(SettingsAsset, NamesThatLeaveTheSettingsFolderAreRefused) {
  const fs::path dir = fs::temp_directory_path() / ("lumen-settings-" + std::to_string(::getpid()));
  fs::create_directories(dir / "content/settings/files");
  std::ofstream(dir / "content/settings/files/a.json") << R"({"inside": true})";
  // The outside files exist and hold valid JSON, so a refusal cannot be mistaken for a missing
  // file: "../outside.json" would reach this one, and "../../outside.json" the one next to the
  // content folder.
  std::ofstream(dir / "content/outside.json") << R"({"inside": false})";
  std::ofstream(dir / "outside.json") << R"({"inside": false})";
  DataPaths::Scope folders(DataPaths::Get().WithContent(dir / "content"));
  Log::SetConsole(false);

  EXPECT_EQ(ReadSettingsAsset("files/a.json"), (nlohmann::json{{"inside", true}}));
  const std::vector<std::string> refused = {"../outside.json", "files/../../outside.json", "../../outside.json",
                                            (dir / "outside.json").string(), ""};
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    // A new capture for each name keeps the expected count at exactly one error per refusal.
    Log::Capture log;
    EXPECT_FALSE(ReadSettingsAsset(name));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "settings asset name \"" + name + "\" is refused: it must name a file inside the settings folder");
  }

  Log::SetConsole(true);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lumen
