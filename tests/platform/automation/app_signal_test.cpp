// SIGTERM and SIGINT end the program cleanly before its next frame, in a plain headless run and
// in a driven one.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. It is passed on so that the child runs with the
// same environment as the test.
extern char** environ;

namespace {
namespace fs = std::filesystem;

// scripted chooses between a run driven by a script file and one with a plain frame count; the
// signal has to work in both.
struct SignalCase {
  const char* name;
  int signal;
  bool scripted;
};

// Starts the real program with far more frames than the test could wait for, waits for its start
// line, sends the signal and reads the rest of its output. Only a handled signal can end the run
// in time with a normal exit.
TEST(AppSignal, ARunThatWouldLastADayEndsAtTheSignalWithItsCode) {
  const fs::path app = fs::path(LUMEN_BINARY_DIR) / "src/app/lumenhaus";
  if (!fs::exists(app)) GTEST_SKIP() << "the program is not built";
  const fs::path dir = fs::temp_directory_path() / ("lumen_signal_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "day.script") << "frames 5184000\nprint scene\n";
  const std::string content = (fs::path(LUMEN_FIXTURES_DIR) / "presentation/showcase").string();
  const std::vector<SignalCase> cases = {
      {"terminate, headless", SIGTERM, false}, {"interrupt, headless", SIGINT, false}, {"terminate, driven", SIGTERM, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // argv below holds bare pointers into these strings, so they must live until the program has
    // been spawned.
    const std::string data = (dir / c.name).string(), script = (dir / "day.script").string(), appPath = app.string();
    std::vector<const char*> argv = {appPath.c_str(), "--headless", "--content", content.c_str(), "--data-dir", data.c_str(), "--seed", "1"};
    if (c.scripted) {
      argv.push_back("--script");
      argv.push_back(script.c_str());
    } else {
      argv.push_back("--frames");
      argv.push_back("100000000");
    }
    // posix_spawn finds the end of the arguments by this null.
    argv.push_back(nullptr);
    // err[0] is read here and err[1] becomes the child's stderr. The parent closes its own copy of
    // err[1] after spawning; while that stayed open, the last read loop would never see the end of
    // the stream and would hang.
    int err[2];
    ASSERT_EQ(::pipe(err), 0);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The actions run in the child in this order: stderr goes to the pipe, the unused read end is
    // closed and stdout is thrown away.
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    posix_spawn_file_actions_addclose(&fa, err[0]);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, appPath.c_str(), &fa, nullptr, const_cast<char**>(argv.data()), environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    ::close(err[1]);
    // The start line is logged once the handlers are in place: signal then.
    std::string output;
    // The start line may arrive in pieces, so the chunks are gathered and the whole text is
    // searched each time. If the child ends early, read returns 0 and the assertion below shows
    // what it said.
    char buf[256];
    ssize_t n = 0;
    while (output.find(" started (data dir") == std::string::npos && (n = ::read(err[0], buf, sizeof buf)) > 0) output.append(buf, n);
    ASSERT_NE(output.find(" started (data dir"), std::string::npos) << output;
    ::kill(pid, c.signal);
    while ((n = ::read(err[0], buf, sizeof buf)) > 0) output.append(buf, n);
    ::close(err[0]);
    // The pipe has been read to its end by now, so the child cannot be stuck on a full pipe while
    // it is waited for.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal instead of handling it";
    // The shell's convention for signals: SIGTERM is 15 and gives 143, SIGINT is 2 and gives 130.
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
    EXPECT_NE(output.find("stopped by signal " + std::to_string(c.signal)), std::string::npos) << output;
    if (c.scripted) { EXPECT_NE(output.find("day.script:1: stopped by a signal"), std::string::npos) << output; }
  }
  fs::remove_all(dir);
}

}  // namespace
