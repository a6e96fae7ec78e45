#pragma once
// An engine with a memory preference store, a private dispatcher queue, a fresh data dir for
// the simulated services and cleared screen hooks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "platform/core/data_paths.h"
#include "platform/core/game_object.h"
#include "platform/core/main_thread_dispatcher.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ad_network.h"
#include "platform/services/service_paths.h"
#include "platform/core/engine_fixture.h"

namespace lumen::testing {

/// A temporary data dir that the simulated services use while it lives.
class ServiceDataDir {
 public:
  ServiceDataDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("lumen-services-") + info->test_suite_name() + "-" + info->name() + "-" +
                       std::to_string(::getpid());
    for (char& c : name)
      if (c == '/') c = '_';
    path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    DataPaths paths;
    paths.content = LUMEN_CONTENT_DIR;
    paths.data = path;
    paths_ = std::make_unique<DataPaths::Scope>(paths);
  }
  ~ServiceDataDir() {
    paths_.reset();
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  /// Writes <data dir>/`relative`.
  void Write(const std::string& relative, const nlohmann::json& j) const {
    std::filesystem::create_directories((path / relative).parent_path());
    std::ofstream(path / relative) << j.dump(2);
  }
  std::filesystem::path path;

 private:
  std::unique_ptr<DataPaths::Scope> paths_;
};

/// An ad network that answers within a second: loads in 0.5 s, ads of 2 s and videos of 3 s.
inline AdNetworkSettings FastNetwork() {
  AdNetworkSettings s;
  s.initLatency = 0.1;
  s.loadLatency = 0.5;
  s.interstitialSeconds = 2;
  s.rewardedSeconds = 3;
  return s;
}

class ServicesTest : public EngineTest {
 public:

  template <class T>
  T* Make(const std::string& name) {
    return GameObject::Create(name)->AddComponent<T>();
  }

  ServiceDataDir data;
  PrefsStore prefs;
  PrefsScope prefsScope{prefs};
  DispatchQueue queue;
  DispatchScope dispatchScope{queue};
};

}  // namespace lumen::testing
