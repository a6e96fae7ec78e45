/*
 * Builds a private folder tree under the system's temporary directory and redirects DataPaths to
 * it for as long as the object lives. Tests plant files with Put, run the code under test, and
 * read the outcome with Get. It must be created before the code under test looks up its paths.
 */
#pragma once
// A fresh data dir and content dir for one test, installed as the save locations and removed
// afterwards.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/atomic_file.h"
#include "platform/core/data_paths.h"
#include "platform/save/save_paths.h"

namespace lumen::test {

class ScopedSaveDirs {
 public:
  ScopedSaveDirs() {
    static std::atomic<int> counter{0};
    // Null when no test is running, in which case a fixed name is used.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "lumen";
    // Parameterised tests have slashes in their names, which would otherwise turn into nested
    // folders.
    for (char& c : name)
      if (c == '/') c = '-';
    // The process id separates parallel runs, and the counter separates several objects within one
    // test.
    root_ = std::filesystem::temp_directory_path() /
            ("lumen-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Clears anything an earlier run left under the same name, for instance after a reused process
    // id.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(data());
    std::filesystem::create_directories(content());
    DataPaths paths;
    paths.data = data();
    paths.content = content();
    paths_ = std::make_unique<DataPaths::Scope>(paths);
  }
  ~ScopedSaveDirs() {
    // The previous paths come back before the folder they replaced disappears. The error_code
    // overload keeps a failed removal from throwing out of the destructor.
    paths_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ScopedSaveDirs(const ScopedSaveDirs&) = delete;
  ScopedSaveDirs& operator=(const ScopedSaveDirs&) = delete;

  std::filesystem::path root() const { return root_; }
  std::filesystem::path data() const { return root_ / "data"; }
  std::filesystem::path content() const { return root_ / "content"; }
  std::filesystem::path saves() const { return data() / "saves"; }

  /// Writes `text` to `path`, creating folders.
  static void Put(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line endings as given, and the temporary stream is closed at the end of
    // the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
  }
  // A missing file gives a marker text, so a comparison fails readably instead of reading an empty
  // optional.
  static std::string Get(const std::filesystem::path& path) { return ReadFile(path).value_or("<missing>"); }

 private:
  std::filesystem::path root_;
  std::unique_ptr<DataPaths::Scope> paths_;
};

}  // namespace lumen::test
