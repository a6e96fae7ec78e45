#pragma once
// Helpers shared by the fuzz targets: the input as text, and a private folder for readers that
// take a file.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"

namespace lumen::fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

/// A folder of this process; the readers' logs are silenced (every bad input logs).
inline const std::filesystem::path& Folder() {
  static const std::filesystem::path dir = [] {
    Log::SetConsole(false);
    auto d = std::filesystem::temp_directory_path() / ("lumen-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

/// Writes the input as Folder()/`relative`, replacing the last one.
inline std::filesystem::path WriteInput(const std::string& relative, const uint8_t* data, size_t size) {
  const auto path = Folder() / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

}  // namespace lumen::fuzz
