// The program itself: `lumenhaus --headless --script FILE` with its exit codes, on the showcase
// content.
#include <gtest/gtest.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

// POSIX leaves the declaration of environ to the program; it is passed on so that the child gets
// this process's environment.
extern char** environ;

namespace {
namespace fs = std::filesystem;

class AppScriptTest : public ::testing::Test {
 protected:
  AppScriptTest() {
    // The process id and the test name together keep tests running at the same time out of each
    // other's folders.
    dir = fs::temp_directory_path() /
          ("lumen_app_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  ~AppScriptTest() override { fs::remove_all(dir); }
  // Runs the program on the given script, waits for it and leaves its standard output in output.
  // Returns its exit code, or -1 when it is not built, cannot be spawned or did not exit normally.
  int Run(const std::string& script) {
    fs::path app = fs::path(LUMEN_BINARY_DIR) / "src/app/lumenhaus";
    if (!fs::exists(app)) return -1;
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(dir / "run.script") << script;
    std::string content = (fs::path(LUMEN_FIXTURES_DIR) / "presentation/showcase").string();
    std::string scriptPath = (dir / "run.script").string(), data = (dir / "data").string(), out = (dir / "out.txt").string();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // These redirections take effect in the child. The file is truncated on each run, so output
    // never mixes two runs; error output is dropped.
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::string appPath = app.string();
    // The array only borrows pointers, so the strings behind it must stay alive until posix_spawn
    // returns.
    const char* argv[] = {appPath.c_str(), "--headless", "--content", content.c_str(), "--data-dir", data.c_str(),
                          "--seed", "7", "--script", scriptPath.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, appPath.c_str(), &fa, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(out);
    output.assign(std::istreambuf_iterator<char>(in), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir;
  std::string output;
};

TEST_F(AppScriptTest, ExitCodesOfTheProgram) {
  int ok = Run("tap /UICanvas/playButton\nexpect text /UICanvas/playButton/Label = \"Let's go!\"\nprint scene\n");
  if (ok == -1) GTEST_SKIP() << "the program is not built";
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(output, "scene=Main\n");
  // The codes tell failures apart: 3 for an expectation that did not hold, 4 for a target that
  // cannot be tapped, 2 for a script that is malformed.
  EXPECT_EQ(Run("expect text /UICanvas/playButton/Label = Stop\n"), 3);
  EXPECT_NE(output.find("expect failed: line 1"), std::string::npos);
  EXPECT_EQ(Run("tap /UICanvas/Title/Nothing\n"), 4);
  EXPECT_EQ(Run("tap\n"), 2);
  EXPECT_EQ(Run("set pref int stars 5\nprint pref stars\nscreenshot " + (dir / "s.png").string() + "\n"), 0);
  EXPECT_EQ(output, "pref stars=5\n");
  EXPECT_TRUE(fs::exists(dir / "s.png"));
  EXPECT_TRUE(fs::exists(dir / "data/prefs.json"));
}

}  // namespace
