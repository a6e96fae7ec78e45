#pragma once
// Runs one of the build's programs as a shell command and collects what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace lumen::testing {

/// The program's exit code (-1 when it died of a signal); stdout and stderr go into `output`.
inline int RunTool(const std::string& command, std::string& output) {
  output.clear();
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) output.append(buf, n);
  const int status = ::pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// build/<preset>/<relative>, quoted for the shell.
inline std::string ToolPath(const std::string& relative) {
  return "'" + (std::filesystem::path(LUMEN_BINARY_DIR) / relative).string() + "'";
}

}  // namespace lumen::testing
