/*
 * Sends each log line to an in-memory ring, to the active capture if there is one, and to the
 * spdlog sinks. One process-wide state holds all of these, and a single mutex guards both writing
 * and changes to the sinks. The file sink joins later, so lines written before then reach only the
 * other outputs.
 */
#include "platform/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <mutex>

namespace lumen::Log {
namespace {

struct State {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::sink> console;
  std::deque<std::string> recent;
  Capture* capture = nullptr;
  bool consoleOn = true;

  State() {
    console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    logger = std::make_shared<spdlog::logger>("lumenhaus", console);
    // Applies to the sinks present now, which is the console only; the file sink brings its own
    // pattern.
    logger->set_pattern("[%l] %v");
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::info);
  }
};

// Built on first use, so logging already works during static initialisation.
State& S() {
  static State state;
  return state;
}

constexpr size_t kRecentLines = 2000;

}  // namespace

void Write(bool error, std::string_view message) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  std::string line = std::string(error ? "error: " : "info: ").append(message);
  s.recent.push_back(line);
  // The 2001st line pushes out the oldest one.
  if (s.recent.size() > kRecentLines) s.recent.pop_front();
  if (s.capture) s.capture->lines_.push_back(std::move(line));
  if (error)
    s.logger->error("{}", message);
  else
    s.logger->info("{}", message);
}

void Info(std::string_view message) { Write(false, message); }
void Error(std::string_view message) { Write(true, message); }

void OpenLogFile(const std::filesystem::path& dir) {
  State& s = S();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  try {
    auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>((dir / "lumenhaus.log").string());
    file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    // Locked inside the try block so the mutex is released before the handler runs; Write takes
    // the same non-recursive mutex and would otherwise deadlock.
    std::lock_guard lock(s.mutex);
    s.logger->sinks().push_back(file);
  } catch (const spdlog::spdlog_ex& e) {
    Write(true, std::string("cannot open log file in ") + dir.string() + ": " + e.what());
  }
}

void SetConsole(bool on) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Silences this sink alone; the ring, captures and log file still receive lines.
  s.console->set_level(on ? spdlog::level::trace : spdlog::level::off);
}

std::vector<std::string> Recent(size_t n) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Limits n to what is stored, so the iterator arithmetic below stays within the deque.
  n = std::min(n, s.recent.size());
  return {s.recent.end() - static_cast<std::ptrdiff_t>(n), s.recent.end()};
}

Capture::Capture() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Captures form a stack in which the newest receives the lines, so they must be destroyed in
  // reverse order of creation.
  previous_ = s.capture;
  s.capture = this;
}

Capture::~Capture() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.capture = previous_;
}

static std::vector<std::string> WithPrefix(const std::vector<std::string>& lines, std::string_view prefix) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.starts_with(prefix)) out.push_back(l.substr(prefix.size()));
  // For the prefix "error: ", the line "error: disk full" comes back as "disk full".
  return out;
}

std::vector<std::string> Capture::Errors() const { return WithPrefix(lines_, "error: "); }
std::vector<std::string> Capture::Infos() const { return WithPrefix(lines_, "info: "); }

bool Capture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t Capture::Count(std::string_view fragment) const {
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace lumen::Log
