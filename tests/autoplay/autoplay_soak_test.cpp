// The whole game played three times over in one process by `lumenhaus --autoplay`: every level
// won by its solution, the house finished each time, resident memory flat from the second round
// to the third and no error in the log beyond the progress lines the game writes at that level.
// LUMEN_AUTOPLAY_ROUNDS=N plays N rounds instead (the sanitizer preset's shorter sample: there
// the memory figures say nothing, so they are only checked with three rounds or more).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

fs::path SoakApp() { return fs::path(LUMEN_BINARY_DIR) / "src/app/lumenhaus"; }

std::vector<std::string> SoakLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Progress messages the game writes at the error level by design (its log has two levels, and
// these were always errors), and the remote configuration's fetch, which has no server headless.
bool ExpectedErrorLine(const std::string& text) {
  static const std::vector<std::string> prefixes = {
      "--FetchDataAsync--", "RemoteConfig configured and ready!", "--FetchDataComplete--",
      "Fetch encountered an error!", "Fetch failed for unknown reason", "OnSceneLoaded :: ", "--LoadData--",
      "--SetToDoTasks--", "Story completed!", "All tasks of area is completed!", "CheckForVersion :: ",
      "-------->> asked for in app reivew", "--google review called--", "cross promo random number :: "};
  for (const auto& p : prefixes)
    if (text.rfind(p, 0) == 0) return true;
  return false;
}

struct SoakRound {
  int number = 0;
  long rssKb = 0;
  std::string line;
};

int PlayRounds(const fs::path& dir, int rounds) {
  fs::create_directories(dir);
  const std::string app = SoakApp().string(), data = (dir / "data").string(), n = std::to_string(rounds);
  // A date inside the festival, so that it opens once the entrance is unlocked.
  const char* argv[] = {app.c_str(), "--headless", "--data-dir", data.c_str(), "--seed", "1", "--now",
                        "2021-11-01T10:00:00", "--autoplay", "--rounds", n.c_str(), nullptr};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, (dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, (dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, app.c_str(), &fa, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(AutoplaySoakTest, ThreeWholeGamesInOneProcessKeepMemoryFlatAndLogNoErrors) {
  if (!fs::exists(SoakApp())) GTEST_SKIP() << "the program is not built";
  int rounds = 3;
  if (const char* env = std::getenv("LUMEN_AUTOPLAY_ROUNDS"); env && *env) rounds = std::max(1, std::atoi(env));
  const fs::path dir = fs::temp_directory_path() / ("lumen_autoplay_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const int code = PlayRounds(dir, rounds);
  const auto out = SoakLines(dir / "out.txt");
  const auto err = SoakLines(dir / "err.txt");
  std::string tail;
  for (size_t i = out.size() > 20 ? out.size() - 20 : 0; i < out.size(); ++i) tail += out[i] + "\n";
  ASSERT_EQ(code, 0) << tail;

  const std::regex finished(R"(^autoplay: round (\d+): finished: levels (\d+) .* rss (\d+) kB$)");
  std::vector<SoakRound> done;
  for (const auto& line : out) {
    std::smatch m;
    if (std::regex_match(line, m, finished)) done.push_back({std::stoi(m[1]), std::stol(m[3]), line});
    EXPECT_EQ(line.find("error"), std::string::npos) << line;
  }
  ASSERT_EQ(done.size(), static_cast<size_t>(rounds)) << tail;
  for (const auto& r : done) std::cout << r.line << "\n";

  std::set<std::string> unexpected;
  for (const auto& line : err)
    if (line.rfind("[error] ", 0) == 0 && !ExpectedErrorLine(line.substr(8))) unexpected.insert(line);
  for (const auto& line : unexpected) ADD_FAILURE() << line;

  if (rounds >= 3) {
    const double second = static_cast<double>(done[1].rssKb), third = static_cast<double>(done[2].rssKb);
    EXPECT_LT((third - second) / second, 0.02) << "resident memory grew from " << done[1].rssKb << " kB to "
                                                << done[2].rssKb << " kB";
  }
  fs::remove_all(dir);
}

}  // namespace
