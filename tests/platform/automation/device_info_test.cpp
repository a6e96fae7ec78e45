/*
 * Checks which links are passed on for opening, how installed apps are read from a file, and how
 * pause notices travel from the engine to listeners. DeviceInfo is static state, so the fixture
 * resets it before and after each test and installs an opener that records links instead of
 * opening them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine_fixture.h"
#include "platform/services/device_info.h"

namespace lumen {
namespace {

class DeviceInfoTest : public testing::EngineTest {
 protected:
  DeviceInfoTest() {
    DeviceInfo::Reset();
    DeviceInfo::SetOpener([this](const std::string& u) {
      handed.push_back(u);
      return true;
    });
  }
  // The opener captures this fixture, so it has to be removed before the fixture is gone.
  ~DeviceInfoTest() override { DeviceInfo::Reset(); }
  std::vector<std::string> handed;
};

TEST_F(DeviceInfoTest, OnlyWebAndStoreLinksReachTheOpener) {
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"market://details?id=com.example.game", true},
      {"itms-apps://itunes.apple.com/app/id123", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"-https://example.com", false},
      {"https://", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(DeviceInfo::OpenURL(c.url), c.opens) << c.url;
  // Five cases are marked as opening. Counting what the opener received also catches a link that
  // was passed on although OpenURL returned false.
  EXPECT_EQ(handed.size(), 5u);
  EXPECT_TRUE(log.Contains("open link refused: \"file:///etc/passwd\""));
}

TEST_F(DeviceInfoTest, InstalledAppsComeFromTheSettingsFile) {
  auto file = std::filesystem::temp_directory_path() / ("lumen_installed_" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << R"({"installed": ["com.example.cats"]})";
  DeviceInfo::LoadInstalledApps(file);
  EXPECT_TRUE(DeviceInfo::IsAppInstalled("com.example.cats"));
  EXPECT_FALSE(DeviceInfo::IsAppInstalled("com.example.dogs"));
  std::ofstream(file) << R"(["not", "an", "object"])";
  // Loading replaces the earlier list: a file that is not an object leaves no apps installed, so
  // the cats app found before is gone.
  DeviceInfo::LoadInstalledApps(file);
  EXPECT_FALSE(DeviceInfo::IsAppInstalled("com.example.cats"));
  std::filesystem::remove(file);
  EXPECT_EQ(DeviceInfo::appVersion(), LUMEN_VERSION);
}

TEST_F(DeviceInfoTest, PauseAndResumeNoticesArriveThroughTheEngine) {
  // This system links the engine's pause state to DeviceInfo, so it must be added before the
  // engine is paused.
  engine.AddSystem(std::make_unique<DeviceInfoSystem>());
  std::vector<bool> notices;
  DeviceInfo::applicationPause().AddListener([&](bool p) { notices.push_back(p); });
  engine.SetApplicationPaused(true);
  EXPECT_TRUE(DeviceInfo::paused());
  engine.SetApplicationPaused(false);
  EXPECT_EQ(notices, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace lumen
