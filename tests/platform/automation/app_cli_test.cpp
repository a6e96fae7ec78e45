// The program's command line: every usage error exits 2 with a message saying what is wrong.
#include <gtest/gtest.h>

#include <filesystem>

#include "tools/tool_run.h"

namespace {
namespace fs = std::filesystem;

// One run of the program: the arguments added to the common ones, the exit code and a piece of the
// expected message.
struct UsageCase {
  const char* name;
  std::string args;
  int code;
  const char* message;  // in the output; null: nothing to look for
};

TEST(AppCommandLine, UsageErrorsExitTwoWithTheReason) {
  const fs::path app = fs::path(LUMEN_BINARY_DIR) / "src/app/lumenhaus";
  // The test runs the built program, so a build without it skips the test instead of failing.
  if (!fs::exists(app)) GTEST_SKIP() << "the program is not built";
  const fs::path dir = fs::temp_directory_path() / ("lumen_cli_" + std::to_string(::getpid()));
  // Creates "empty" but not "none", which gives one content folder without a main scene and one
  // that does not exist.
  fs::create_directories(dir / "empty");
  // Paths are put in single quotes because the whole command is passed as one string, where a
  // space would otherwise split them.
  const std::string showcase = "'" + (fs::path(LUMEN_FIXTURES_DIR) / "presentation/showcase").string() + "'";
  // Common to all runs: no window, and data written under the test's own folder instead of the
  // user's.
  const std::string base = "--headless --data-dir '" + (dir / "data").string() + "' ";
  // The number cases sit at the edges of the types: 2147483647 is the largest 32-bit int, and
  // 18446744073709551616 is one more than the largest unsigned 64-bit seed. The last case passes
  // that largest seed with 0 frames and must exit 0, so the limit itself is accepted.
  const std::vector<UsageCase> cases = {
      {"negative frames", "--frames -3", 2, "--frames: must be ≥ 0"},
      {"frames not a number", "--frames soon", 2, "--frames: must be a whole number from 0 to 2147483647, not \"soon\""},
      {"frames past an int", "--frames 99999999999", 2, "--frames: must be at most 2147483647"},
      {"fractional frames", "--frames 1.5", 2, "--frames: must be a whole number"},
      {"negative seed", "--seed -1", 2, "--seed: must be ≥ 0"},
      {"seed past 64 bits", "--seed 18446744073709551616", 2, "--seed: must be at most 18446744073709551615"},
      {"seed with letters", "--seed 12x", 2, "--seed: must be a whole number"},
      {"unknown option", "--fly", 2, "--fly"},
      {"option without its value", "--content", 2, "--content"},
      {"missing content folder", "--content '" + (dir / "none").string() + "'", 2, "none: no such folder"},
      {"content without a main scene", "--content '" + (dir / "empty").string() + "'", 2, "holds no Main scene (scenes/Main.json)"},
      {"unknown starting scene", "--content " + showcase + " --scene Nope", 2, "--scene Nope: "},
      {"largest seed and no frames", "--content " + showcase + " --frames 0 --seed 18446744073709551615", 0, nullptr},
  };
  std::string output;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The output is printed when the code differs, since it holds the program's own reason.
    EXPECT_EQ(lumen::testing::RunTool("'" + app.string() + "' " + base + c.args, output), c.code) << output;
    if (c.message) { EXPECT_NE(output.find(c.message), std::string::npos) << output; }
  }
  fs::remove_all(dir);
}

}  // namespace
