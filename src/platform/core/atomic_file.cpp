#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"

namespace lumen {
namespace fs = std::filesystem;

namespace {
std::atomic<testing::WriteStep> gFault{testing::WriteStep::None};
std::atomic<unsigned> gTempCounter{0};

bool Fail(const fs::path& path, const char* step, int err) {
  Log::Error("cannot write {}: {} failed: {}", path.string(), step, std::strerror(err));
  return false;
}

bool TakeFault(testing::WriteStep step) {
  auto expected = step;
  return gFault.compare_exchange_strong(expected, testing::WriteStep::None);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}
}  // namespace

bool WriteFileAtomic(const fs::path& path, std::string_view data) {
  std::error_code ec;
  fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  fs::create_directories(dir, ec);
  if (ec) return Fail(path, "creating the folder", ec.value());

  // A new name every time: a temporary file left by an earlier failed write is never reused.
  fs::path tmp = path;
  tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(gTempCounter++);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(path, "open", errno);
  if (!WriteAll(fd, data)) {
    int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return Fail(path, "write", err);
  }
  if (TakeFault(testing::WriteStep::AfterTempWrite)) {
    ::close(fd);
    return false;
  }
  // A failed fsync may already have marked the pages clean; never retry it, give the write up.
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return Fail(path, "fsync", err);
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return Fail(path, "close", err);
  }
  if (TakeFault(testing::WriteStep::BeforeRename)) return false;
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return Fail(path, "rename", err);
  }
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return Fail(path, "opening the folder", errno);
  int rc = ::fsync(dfd);
  int err = errno;
  ::close(dfd);
  if (rc != 0) return Fail(path, "fsync of the folder", err);
  return true;
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

fs::path MoveAside(const fs::path& path) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  fs::path target = path;
  target += std::string(".corrupt-") + stamp;
  std::error_code ec;
  for (int n = 1; fs::exists(target, ec); ++n) {
    target = path;
    target += std::string(".corrupt-") + stamp + "-" + std::to_string(n);
  }
  fs::rename(path, target, ec);
  if (ec) {
    Log::Error("cannot move {} aside: {}", path.string(), ec.message());
    return {};
  }
  return target;
}

void testing::FailNextWriteAt(WriteStep step) { gFault = step; }

}  // namespace lumen
