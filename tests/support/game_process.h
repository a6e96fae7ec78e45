#pragma once
// Starts the built game as a process of its own: headless, on a data folder, playing a driver
// script on simulated time. Its standard output (what the script prints) and standard error go
// to files, or its output to a pipe for a caller that follows the run and stops it part-way.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lumen::testing {

struct GameRun {
  std::filesystem::path data;    // the data folder (--data-dir)
  std::filesystem::path script;  // the driver script (--script)
  std::string now = "2026-11-01T10:00:00";  // the clock at start (--now)
  int seed = 1;
  std::filesystem::path out, err;  // where standard output and error go (empty: /dev/null)
  std::vector<std::string> env;    // extra NAME=VALUE entries for the game's environment
};

/// The build's game program (LUMEN_BINARY_DIR/src/app/lumenhaus).
std::filesystem::path GameProgram();

/// Starts `run`; the process id, or -1 when it cannot be started. With `printPipe` the game's
/// standard output is a pipe whose read end is stored there (the caller closes it).
pid_t StartGame(const GameRun& run, int* printPipe = nullptr);

/// Waits for `pid`: its exit code, or 128 + the signal that ended it, as a shell reports it.
int WaitForGame(pid_t pid);

/// Starts `run` and waits for it: the exit code as WaitForGame gives it (-1 when it cannot start).
int RunGame(const GameRun& run);

}  // namespace lumen::testing
