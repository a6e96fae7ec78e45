// The long-lived managers the main scene binds, as every later scene's components resolve them.
#include <gtest/gtest.h>

#include "persistence/coin_manager.h"
#include "platform/core/di_container.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "services/ad_manager.h"
#include "services/analytics_manager.h"
#include "services/game_flow.h"
#include "services/iap_manager.h"
#include "services/remote_config_manager.h"
#include "services/review_prompt.h"
#include "services/sound_manager.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

class MainBindingsTest : public GameFixture {};

// Compares addresses: what the meta scene's container resolves must be the very object the main
// scene holds in its static instance. A second copy of a manager would have state of its own, and
// coins or music would then differ between scenes.
TEST_F(MainBindingsTest, TheMetaSceneResolvesTheMainScenesManagers) {
  // Accepts the policy in advance, so no popup is pending during the change of scene.
  Prefs::SetString("PrivacyPolicy", "True");
  ASSERT_TRUE(Boot());
  GameManager::instance->LoadMetaGame();
  ASSERT_TRUE(WaitUntil([&] { return ActiveScene() == "Meta"; }, 10));
  // The scene lookup can be dereferenced because the wait above has proved Meta active; the
  // container itself is checked for null before use.
  const DiContainer* meta = Scenes().GetSceneByName("Meta")->container();
  ASSERT_NE(meta, nullptr);
  // GameFlow and GameManager are two keys for one object, so code that knows only the interface
  // drives the same level state.
  EXPECT_EQ(meta->TryResolve<GameFlow>(), GameManager::instance.get()) << "the level flow is the game manager";
  EXPECT_EQ(meta->TryResolve<GameManager>(), GameManager::instance.get());
  EXPECT_EQ(meta->TryResolve<SoundManager>(), SoundManager::instance.get());
  EXPECT_EQ(meta->TryResolve<CoinManager>(), CoinManager::instance.get());
  EXPECT_EQ(meta->TryResolve<AdManager>(), AdManager::instance.get());
  EXPECT_EQ(meta->TryResolve<AnalyticsManager>(), AnalyticsManager::instance.get());
  EXPECT_EQ(meta->TryResolve<IAPManager>(), IAPManager::instance.get());
  EXPECT_EQ(meta->TryResolve<ReviewPrompt>(), ReviewPrompt::instance.get());
  EXPECT_EQ(meta->TryResolve<RemoteConfigManager>(), RemoteConfigManager::instance.get());
}

}  // namespace
}  // namespace lumen::testing
