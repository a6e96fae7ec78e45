/*
 * Forks a child process per work item and gathers the JSON answers in a single parent loop. The
 * loop forks until the job limit is reached, then polls the open pipes; a finished worker frees
 * its slot for the next index. The parent collects a worker's bytes until end of file, reaps it,
 * and only then parses the text. Answers are stored by index, so finishing order does not matter.
 */
#include "run_pool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace lumen::levelcheck {

namespace {

struct Running {
  size_t index;
  int fd;
  std::string answer;
};

// Writes all of `text`; a worker's answer must arrive whole.
void WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

[[noreturn]] void RunChild(int fd, size_t index, const std::function<nlohmann::json(size_t)>& work) {
  int code = 0;
  try {
    // dump() finishes before the first byte is written, so an exception here cannot leave half an
    // answer ahead of the error object.
    WriteAll(fd, work(index).dump());
  } catch (const std::exception& e) {
    WriteAll(fd, nlohmann::json{{"error", e.what()}}.dump());
    code = 1;
  }
  ::close(fd);
  std::fflush(nullptr);
  // Skips the parent's exit handlers and static destructors, which belong to the parent.
  ::_exit(code);
}

nlohmann::json Answer(const Running& r, int status) {
  // With exceptions off, bad or empty text parses to a discarded value, which is no object and
  // falls through to the exit status.
  auto j = nlohmann::json::parse(r.answer, nullptr, false);
  if (j.is_object()) return j;
  if (WIFSIGNALED(status)) return {{"error", "the worker died of signal " + std::to_string(WTERMSIG(status))}};
  return {{"error", "the worker gave no answer (exit code " + std::to_string(WEXITSTATUS(status)) + ")"}};
}

}  // namespace

std::vector<nlohmann::json> RunInWorkers(size_t count, int jobs, const std::function<nlohmann::json(size_t)>& work) {
  std::vector<nlohmann::json> answers(count);
  std::map<pid_t, Running> running;
  size_t next = 0;
  std::fflush(nullptr);  // nothing buffered is written twice
  while (next < count || !running.empty()) {
    // A `jobs` of 0 or less still runs one worker at a time.
    while (next < count && static_cast<int>(running.size()) < std::max(1, jobs)) {
      int fds[2];
      if (::pipe(fds) != 0) {
        answers[next++] = {{"error", std::string("no pipe: ") + std::strerror(errno)}};
        continue;
      }
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(fds[0]);
        for (auto& [other, r] : running) ::close(r.fd);
        RunChild(fds[1], next, work);
      }
      ::close(fds[1]);
      // The parent's write end is closed before the next fork; a copy left open would keep read()
      // from ever seeing end of file.
      if (pid < 0) {
        ::close(fds[0]);
        answers[next++] = {{"error", std::string("no worker: ") + std::strerror(errno)}};
        continue;
      }
      running[pid] = {next++, fds[0], {}};
    }
    std::vector<pollfd> polls;
    // Parallel to `polls`, so erasing from `running` below does not disturb the indexing.
    std::vector<pid_t> pids;
    for (auto& [pid, r] : running) {
      polls.push_back({r.fd, POLLIN, 0});
      pids.push_back(pid);
    }
    if (::poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) break;
    for (size_t i = 0; i < polls.size(); ++i) {
      if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Running& r = running[pids[i]];
      char buf[8192];
      const ssize_t n = ::read(r.fd, buf, sizeof buf);
      if (n > 0) {
        r.answer.append(buf, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      ::close(r.fd);
      int status = 0;
      while (::waitpid(pids[i], &status, 0) < 0 && errno == EINTR) {
      }
      answers[r.index] = Answer(r, status);
      running.erase(pids[i]);
    }
  }
  return answers;
}

}  // namespace lumen::levelcheck
