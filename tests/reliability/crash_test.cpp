// The preference store and the record files under crashes: a failure or a process end at a
// spread of the atomic writer's system calls of every kind (all of them with
// LUMEN_CRASH_EVERY_CALL=1), and kill -9 at random moments. After each, every file
// holds its old or its new content, the start finds every file of one action old or every one
// new, the player's invariants hold, and the game starts without an error.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iostream>
#include <random>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/save/save_journal.h"
#include "platform/save/scoped_save_dirs.h"
#include "reliability/meta_session.h"

extern char** environ;

namespace lumen {
namespace {
namespace fs = std::filesystem;
using reliability::MetaSession;
using reliability::SessionHistory;
using testing::WriteOp;

constexpr int kWalkActions = 2 * reliability::kActionsPerRound;


// How many calls of each kind a whole session makes.
std::array<int, 3> CallsOfASession(const fs::path& dir, int actions) {
  fs::remove_all(dir);
  MetaSession session(dir);
  testing::SetWriteFault(std::nullopt);
  for (int n = 1; n <= actions; ++n) session.Act(n);
  return {testing::WriteOpsSeen(WriteOp::Write), testing::WriteOpsSeen(WriteOp::Fsync),
          testing::WriteOpsSeen(WriteOp::Rename)};
}

// The Nth calls to fail: every one with LUMEN_CRASH_EVERY_CALL=1, else an even spread of a few
// (the first and the last among them), shifted per kind so the kinds meet different moments.
std::vector<int> CallsToFail(int total, WriteOp op) {
  constexpr int kSample = 6;
  std::vector<int> out;
  if (std::getenv("LUMEN_CRASH_EVERY_CALL") || total <= kSample) {
    for (int n = 1; n <= total; ++n) out.push_back(n);
    return out;
  }
  const int shift = static_cast<int>(op);
  out.push_back(1);
  for (int i = 1; i < kSample - 1; ++i) out.push_back(std::min(total - 1, 1 + i * (total - 1) / (kSample - 1) + shift));
  out.push_back(total);
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// A child session: its last reported action and how it ended.
class Child {
 public:
  Child(const fs::path& dir, int actions, const std::string& fault = {}) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    std::string d = dir.string(), n = std::to_string(actions);
    std::vector<char*> argv{const_cast<char*>(LUMEN_SESSION_BIN), d.data(), n.data()};
    std::string f = fault;
    if (!f.empty()) argv.push_back(f.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, LUMEN_SESSION_BIN, &fa, nullptr, argv.data(), environ) != 0)
      throw std::runtime_error("spawn");
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    ::close(out_);
  }
  // Reads progress until the child reports action `n` or ends; false when it ended first.
  bool ReachAction(int n) {
    while (committed_ < n)
      if (!ReadSome()) return false;
    return true;
  }
  void Kill() { ::kill(pid_, SIGKILL); }
  // Waits for the end and reads what is left; returns the wait status.
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    while (ReadSome()) {
    }
    return status;
  }
  int committed() const { return committed_; }

 private:
  bool ReadSome() {
    char buf[256];
    ssize_t got = ::read(out_, buf, sizeof buf);
    if (got <= 0) return false;
    for (ssize_t i = 0; i < got; ++i) {
      if (buf[i] == '\n') {
        committed_ = std::stoi(line_);
        line_.clear();
      } else {
        line_ += buf[i];
      }
    }
    return true;
  }
  pid_t pid_ = -1;
  int out_ = -1;
  int committed_ = 0;
  std::string line_;
};

class CrashTest : public ::testing::Test {
 protected:
  test::ScopedSaveDirs dirs;
  void SetUp() override { Log::SetConsole(false); }
  void TearDown() override {
    testing::SetWriteFault(std::nullopt);
    Log::SetConsole(true);
  }
  fs::path Run(const std::string& name) { return dirs.root() / name; }
};

TEST_F(CrashTest, AFailureAtEveryCallLeavesOldOrNewContentAndACleanStart) {
  const SessionHistory history(Run("reference"), kWalkActions);
  const auto calls = CallsOfASession(Run("count"), kWalkActions);
  for (WriteOp op : {WriteOp::Write, WriteOp::Fsync, WriteOp::Rename}) {
    for (int nth : CallsToFail(calls[static_cast<size_t>(op)], op)) {
      SCOPED_TRACE(std::string(WriteOpName(op)) + " #" + std::to_string(nth));
      const fs::path dir = Run(std::string("fail-") + WriteOpName(op) + "-" + std::to_string(nth));
      {
        MetaSession session(dir);
        testing::SetWriteFault(testing::WriteFault{op, nth, testing::FaultAction::Fail});
        for (int n = 1; n <= kWalkActions; ++n) {
          const bool before = testing::WriteOpsSeen(op) >= nth;
          session.Act(n);
          if (!before && testing::WriteOpsSeen(op) >= nth) {
            // Just failed: what is on disk is old or new, never a mix.
            EXPECT_EQ(history.Check(dir, n - 1), std::vector<std::string>{});
          }
        }
        testing::SetWriteFault(std::nullopt);
        save_journal::Flush();  // the held commit goes out with the next chance
      }
      EXPECT_EQ(reliability::StartProblems(dir), std::vector<std::string>{});
      EXPECT_EQ(reliability::InvariantProblems(dir), std::vector<std::string>{});
      fs::remove_all(dir);
    }
  }
}

TEST_F(CrashTest, AProcessEndAtEveryCallLeavesOldOrNewContentAndACleanStart) {
  const SessionHistory history(Run("reference"), kWalkActions);
  const auto calls = CallsOfASession(Run("count"), kWalkActions);
  for (WriteOp op : {WriteOp::Write, WriteOp::Fsync, WriteOp::Rename}) {
    for (int nth : CallsToFail(calls[static_cast<size_t>(op)], op)) {
      const std::string fault = std::string(WriteOpName(op)) + ":" + std::to_string(nth) + ":exit";
      SCOPED_TRACE(fault);
      const fs::path dir = Run("exit-" + fault);
      Child child(dir, kWalkActions, fault);
      const int status = child.Wait();
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == testing::kFaultExitCode) << "status " << status;
      ASSERT_LT(child.committed(), kWalkActions);
      EXPECT_EQ(history.Check(dir, child.committed()), std::vector<std::string>{});
      EXPECT_EQ(reliability::StartProblems(dir), std::vector<std::string>{});
      EXPECT_EQ(history.CheckWhole(dir, child.committed()), std::vector<std::string>{});
      EXPECT_EQ(reliability::InvariantProblems(dir), std::vector<std::string>{});
      fs::remove_all(dir);
    }
  }
}

// LUMEN_KILL_LOOP=N runs N kills instead of the short default.
TEST_F(CrashTest, KillNineAtRandomMomentsLosesAndCorruptsNothing) {
  const char* env = std::getenv("LUMEN_KILL_LOOP");
  const int kills = env ? std::max(1, std::atoi(env)) : 12;
  constexpr int kActions = 10 * reliability::kActionsPerRound;
  const SessionHistory history(Run("reference"), kActions);
  std::mt19937 rng(20261224);
  int killed = 0, corrupt = 0, lost = 0, badStarts = 0;
  for (int k = 0; k < kills; ++k) {
    const fs::path dir = Run("kill-" + std::to_string(k));
    const int target = std::uniform_int_distribution<int>(0, kActions - 1)(rng);
    const int spin = std::uniform_int_distribution<int>(0, 400000)(rng);
    Child child(dir, kActions);
    child.ReachAction(target);
    // A little work of random length puts the kill anywhere inside the next action.
    std::atomic<int> work{0};
    for (int i = 0; i < spin; ++i) work.fetch_add(1, std::memory_order_relaxed);
    child.Kill();
    const int status = child.Wait();
    if (WIFSIGNALED(status)) ++killed;
    for (const auto& p : history.Check(dir, child.committed())) {
      ADD_FAILURE() << "kill " << k << ": " << p;
      (p.starts_with("lost") ? lost : corrupt)++;
    }
    for (const auto& p : reliability::StartProblems(dir)) {
      ADD_FAILURE() << "kill " << k << " start: " << p;
      ++badStarts;
    }
    for (const auto& p : history.CheckWhole(dir, child.committed())) {
      ADD_FAILURE() << "kill " << k << ": " << p;
      ++corrupt;
    }
    for (const auto& p : reliability::InvariantProblems(dir)) {
      ADD_FAILURE() << "kill " << k << ": " << p;
      ++lost;
    }
    fs::remove_all(dir);
  }
  std::cout << "kill loop: " << kills << " runs, " << killed << " killed mid-session, " << corrupt << " corrupt, "
            << lost << " lost, " << badStarts << " unclean starts\n";
  RecordProperty("killed", killed);
  EXPECT_GT(killed, 0);
}

}  // namespace
}  // namespace lumen
