/*
 * Launches the game with posix_spawn and turns its end into a single number. StartGame merges the
 * environment, wires up the output streams and returns without waiting; WaitForGame reaps the
 * process, and RunGame joins the two. A caller that uses StartGame directly must still wait for
 * the returned id, or the ended process stays a zombie.
 */
#include "support/game_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

extern char** environ;

namespace lumen::testing {

std::filesystem::path GameProgram() { return std::filesystem::path(LUMEN_BINARY_DIR) / "src/app/lumenhaus"; }

pid_t StartGame(const GameRun& run, int* printPipe) {
  const std::string app = GameProgram().string(), data = run.data.string(), script = run.script.string();
  const std::string seed = std::to_string(run.seed);
  // The caller's environment, with its own entries in place of any of the same name.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    bool replaced = false;
    // Names are compared up to and including the equals sign: HOME=/a and HOME=/b both give
    // "HOME=", so the caller's entry is dropped.
    for (const auto& mine : run.env)
      if (entry.substr(0, entry.find('=') + 1) == std::string_view(mine).substr(0, mine.find('=') + 1)) replaced = true;
    if (!replaced) env.emplace_back(entry);
  }
  env.insert(env.end(), run.env.begin(), run.env.end());
  std::vector<char*> envp;
  envp.reserve(env.size() + 1);
  // These pointers reach into the strings of env, which must not change until the spawn is done.
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  const auto sink = [&fa](int fd, const std::filesystem::path& file) {
    if (file.empty())
      posix_spawn_file_actions_addopen(&fa, fd, "/dev/null", O_WRONLY, 0);
    else
      posix_spawn_file_actions_addopen(&fa, fd, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  };
  sink(2, run.err);
  int fds[2] = {-1, -1};
  // Close-on-exec drops both original pipe ends in the game; the duplicate on descriptor 1 stays
  // open. If no pipe can be made, output falls back to the file.
  if (printPipe && ::pipe2(fds, O_CLOEXEC) == 0)
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  else
    sink(1, run.out);
  const char* argv[] = {app.c_str(), "--headless", "--data-dir", data.c_str(), "--seed", seed.c_str(),
                        "--now", run.now.c_str(), "--script", script.c_str(), nullptr};
  pid_t pid = -1;
  // posix_spawn returns an error number and may leave pid unspecified, hence the reset to -1.
  if (posix_spawn(&pid, app.c_str(), &fa, nullptr, const_cast<char**>(argv), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  // While this process held the write end, a reader would never meet end of file.
  if (fds[1] >= 0) ::close(fds[1]);
  if (printPipe) *printPipe = pid > 0 ? fds[0] : -1;
  if (pid <= 0 && fds[0] >= 0) ::close(fds[0]);
  return pid;
}

int WaitForGame(pid_t pid) {
  int status = 0;
  // A signal handled here can interrupt the wait, which is then simply repeated.
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // For example, a game ended by SIGKILL, signal 9, gives 137.
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

int RunGame(const GameRun& run) {
  const pid_t pid = StartGame(run);
  return pid > 0 ? WaitForGame(pid) : -1;
}

}  // namespace lumen::testing
