// Ending a run while the house's art is still streaming: the program must end with 0 at every
// frame of its first seconds in the house. CI runs a spread sample of frames; LUMEN_QUIT_SWEEP=1
// ends a run at every frame of the first ten seconds, LUMEN_QUIT_FRAMES=0,8,600 at those frames
// (the sanitizer preset's shorter sample).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

constexpr int kSweepFrames = 600;  // ten seconds at 1/60 s

// This build's program, or the one in LUMEN_PROGRAMS_DIR (another build's folder, to show what
// an older program does).
fs::path App() {
  const char* other = std::getenv("LUMEN_PROGRAMS_DIR");
  return (other && *other ? fs::path(other) : fs::path(LUMEN_BINARY_DIR)) / "src/app/lumenhaus";
}

// Starts the program on the game's content with a script that enters the house and ends
// `frames` frames later.
pid_t Start(const fs::path& dir, int frames) {
  const fs::path app = App();
  const fs::path run = dir / ("run_" + std::to_string(frames));
  fs::create_directories(run);
  std::ofstream(run / "house.script") << "wait 2.7\n"
                                         "tap /PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/AcceptButton\n"
                                         "tap @ViewMainMenu.playButton\n"
                                         "wait-until scene Meta 10\n"
                                      << (frames > 0 ? "frames " + std::to_string(frames) + "\n" : "");
  const std::string appPath = app.string(), data = (run / "data").string(), script = (run / "house.script").string();
  const char* argv[] = {appPath.c_str(), "--headless", "--data-dir", data.c_str(), "--seed", "3",
                        "--script", script.c_str(), nullptr};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, (run / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, appPath.c_str(), &fa, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

TEST(QuitInHouseTest, EndingARunWhileTheHouseStreamsExitsCleanlyAtEveryFrame) {
  if (!fs::exists(App())) GTEST_SKIP() << "the program is not built";
  std::vector<int> frames = {0, 1, 2, 3, 5, 8, 13, 21, 45, 90, 240, kSweepFrames};
  if (const char* all = std::getenv("LUMEN_QUIT_SWEEP"); all && *all == '1') {
    frames.clear();
    for (int f = 0; f <= kSweepFrames; ++f) frames.push_back(f);
  } else if (const char* some = std::getenv("LUMEN_QUIT_FRAMES"); some && *some) {
    frames.clear();
    std::istringstream list(some);
    for (std::string f; std::getline(list, f, ',');) frames.push_back(std::stoi(f));
  }
  const fs::path dir = fs::temp_directory_path() / ("lumen_quit_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // Two at a time: the sample stays cheap on a small CI machine, and the runs still overlap.
  constexpr size_t kParallel = 2;
  for (size_t next = 0; next < frames.size();) {
    std::vector<std::pair<int, pid_t>> running;
    for (; running.size() < kParallel && next < frames.size(); ++next) {
      const pid_t pid = Start(dir, frames[next]);
      ASSERT_GT(pid, 0);
      running.emplace_back(frames[next], pid);
    }
    for (auto [f, pid] : running) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      std::ifstream err(dir / ("run_" + std::to_string(f)) / "err.txt");
      const std::string text((std::istreambuf_iterator<char>(err)), {});
      if (WIFSIGNALED(status))
        ADD_FAILURE() << "ended " << f << " frames into the house: killed by signal " << WTERMSIG(status) << "\n" << text;
      else
        EXPECT_EQ(WEXITSTATUS(status), 0) << "ended " << f << " frames into the house\n" << text;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
