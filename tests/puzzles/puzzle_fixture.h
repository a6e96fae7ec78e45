/*
 * Gives every test its own JSON file, opened and put in scope by the constructor before the test's
 * SetUp and body, and deleted again at the end.
 */
#pragma once
// A fresh engine with its own preference store (in a temporary file) for puzzle scenarios built
// in code.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine_fixture.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"

namespace lumen::testing {

class PuzzleTest : public EngineTest {
 public:
  PuzzleTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("lumen-puzzle-") + info->test_suite_name() + "-" + info->name() + "-" +
                       std::to_string(::getpid());
    // Parameterised suite and test names contain slashes, which would otherwise be read as
    // directories.
    for (char& c : name)
      if (c == '/') c = '_';
    file = std::filesystem::temp_directory_path() / (name + ".json");
    std::filesystem::remove(file);
    store = std::make_unique<PrefsStore>(PrefsStore::Open(file));
    scope = std::make_unique<PrefsScope>(*store);
  }
  ~PuzzleTest() override {
    // Teardown order matters: scene objects go while preferences still work, then the scope, which
    // was built on the store, and the store last.
    engine.scenes().UnloadAll();
    scope.reset();
    store.reset();
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }

  std::filesystem::path file;
  std::unique_ptr<PrefsStore> store;
  std::unique_ptr<PrefsScope> scope;
};

}  // namespace lumen::testing
