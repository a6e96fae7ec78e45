#pragma once
// Game-wide logging: two levels, information and error, to standard error, the data dir's
// logs/ and an in-memory ring that the automation driver and tests read.
#include <spdlog/fmt/fmt.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumen::Log {

/// Writes one information line.
void Info(std::string_view message);
/// Writes one error line.
void Error(std::string_view message);

template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) { Info(std::string_view(fmt::format(f, std::forward<A>(a)...))); }
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) { Error(std::string_view(fmt::format(f, std::forward<A>(a)...))); }

/// Adds a file sink in `dir` (created if missing); call once the data dir is known.
void OpenLogFile(const std::filesystem::path& dir);
/// Turns the standard-error sink on or off (tests keep it quiet).
void SetConsole(bool on);
/// The last `n` lines, oldest first, as "info: text" / "error: text".
std::vector<std::string> Recent(size_t n);

/// Records every line written while it lives; for tests.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<std::string>& Lines() const { return lines_; }
  /// Lines of one level, without their prefix.
  std::vector<std::string> Errors() const;
  std::vector<std::string> Infos() const;
  bool Contains(std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Write(bool, std::string_view);
  std::vector<std::string> lines_;
  Capture* previous_ = nullptr;
};

}  // namespace lumen::Log
