// What --script may name: a readable regular text file of a sane size. Anything else is refused
// before a byte of it is read, and the program exits 2 (usage) having started nothing.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/automation/script_driver.h"

// POSIX leaves it to the program to declare this. It is handed to posix_spawn below so that the
// child runs with the test's own environment.
extern char** environ;

namespace lumen {
namespace {
namespace fs = std::filesystem;

// Gives each test a scratch folder whose name carries the process id, so test processes running
// side by side don't share files. Tests in one process reuse the same path, which works because
// the destructor empties it after each one.
class ScriptFileTest : public ::testing::Test {
 protected:
  ScriptFileTest() { fs::create_directories(dir); }
  ~ScriptFileTest() override { fs::remove_all(dir); }
  fs::path dir = fs::temp_directory_path() / ("lumen_script_file_" + std::to_string(::getpid()));
};

TEST_F(ScriptFileTest, OnlyAReadableRegularFileOfASaneSizeIsRead) {
  std::ofstream(dir / "ok.script") << "print scene\n";
  // One byte past the cap; with the file of exactly kMaxScriptBytes below, it pins the limit as
  // inclusive.
  std::ofstream(dir / "large.script") << std::string(ScriptDriver::kMaxScriptBytes + 1, '#');
  std::ofstream(dir / "at_cap.script") << std::string(ScriptDriver::kMaxScriptBytes, '#');
  // Opening a pipe for reading normally blocks until a writer appears, so a reader that opened it
  // before checking its type would hang the test here.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::ofstream(dir / "locked.script") << "print scene\n";
  // With no permission bits even the owner can't open the file. Teardown can still delete it,
  // because removal depends on the folder's permissions.
  fs::permissions(dir / "locked.script", fs::perms::none);
  fs::create_symlink(dir / "ok.script", dir / "link.script");
  struct Case {
    const char* name;
    fs::path path;
    const char* error;  // nullptr: read
  };
  const Case cases[] = {
      {"a plain script", dir / "ok.script", nullptr},
      {"a link to one", dir / "link.script", nullptr},
      {"exactly the cap", dir / "at_cap.script", nullptr},
      {"a folder", dir, "is a folder"},
      {"an endless device", "/dev/zero", "is not a regular file"},
      {"a pipe with no writer", dir / "pipe", "is not a regular file"},
      {"over the cap", dir / "large.script", "is larger than"},
      {"missing", dir / "none.script", "cannot be read"},
      {"unreadable", dir / "locked.script", "cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "unreadable" && ::geteuid() == 0) continue;  // root reads anything
    std::string error;
    auto text = ScriptDriver::ReadScript(c.path, error);
    if (!c.error) {
      EXPECT_TRUE(text) << error;
      continue;
    }
    EXPECT_FALSE(text);
    // Path and reason are matched as one piece, such as ".../pipe: is not a regular file", and
    // text may follow it.
    EXPECT_NE(error.find(c.path.string() + ": " + c.error), std::string::npos) << error;
  }
}

TEST_F(ScriptFileTest, TheProgramRefusesAFolderOrADeviceWithUsageCode) {
  const fs::path app = fs::path(LUMEN_BINARY_DIR) / "src/app/lumenhaus";
  if (!fs::exists(app)) GTEST_SKIP() << "the program is not built";
  const std::string content = (fs::path(LUMEN_FIXTURES_DIR) / "presentation/showcase").string();
  for (const fs::path& script : {dir, fs::path("/dev/zero")}) {
    SCOPED_TRACE(script.string());
    // argv below only borrows pointers into these strings, so they need names that live until the
    // spawn; c_str() of a temporary would dangle.
    const std::string appPath = app.string(), data = (dir / "data").string(), err = (dir / "err.txt").string(),
                      scriptPath = script.string();
    const char* argv[] = {appPath.c_str(), "--headless", "--content", content.c_str(), "--data-dir", data.c_str(),
                          "--script", scriptPath.c_str(), nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    // Both passes write the same err.txt. Truncating it keeps the folder's message from being read
    // as the device's.
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, appPath.c_str(), &fa, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit code means something only after a normal exit, so a child killed by a signal stops
    // the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(err);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("--script " + scriptPath + ": "), std::string::npos) << text;
    // Exit code 2 alone would not show when the program gave up; the absence of its start line
    // shows that it never got going.
    EXPECT_EQ(text.find(" started (data dir"), std::string::npos) << "the game started anyway:\n" << text;
  }
}

}  // namespace
}  // namespace lumen
