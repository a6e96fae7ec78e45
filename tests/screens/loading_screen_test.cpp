// The loading screen's bar and text as the transitions drive them, and a show that comes
// hard on the heels of a hide.
#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "screens/view_loading.h"
#include "support/game_fixture.h"

namespace lumen::testing {
namespace {

class LoadingScreenTest : public GameFixture {
 public:
  void Start() {
    Prefs::SetString("PrivacyPolicy", "True");
    ASSERT_TRUE(Boot());
    Wait(2.3);  // the start-up hides (the controller's and the main scene's loaded notice) have run
    loading = ViewLoading::instance;
    loading->Show();
  }
  float Fill() const { return loading->progress->fillAmount(); }
  std::string Label() const { return TextOf("@ViewLoading.loadingText"); }
  ViewLoading* loading = nullptr;
};

TEST_F(LoadingScreenTest, TheTextFollowsTheBarInWholePercentsAndTheBarStopsAtFull) {
  Start();
  EXPECT_EQ(Label(), "Loading.. 0%");
  EXPECT_FLOAT_EQ(Fill(), 0);
  loading->SetProgress(0.45f, "ignored", true, 1);
  for (int i = 0; i < 70; ++i) {
    Frames(1);
    const std::string text = Label();
    ASSERT_EQ(text.rfind("Loading.. ", 0), 0u) << text;
    EXPECT_EQ(text.find('.', 10), std::string::npos) << "no fraction: " << text;
    ASSERT_EQ(text.back(), '%');
  }
  EXPECT_EQ(Label(), "Loading.. 45%");
  EXPECT_FLOAT_EQ(Fill(), 0.45f);

  loading->SetProgress(0.3f, "30", false, 0);
  EXPECT_EQ(Label(), "Loading.. 30%") << "unanimated, the given percentage is shown";
  loading->StartCoroutine(loading->LoadingCoroutine());  // completes with the value 100
  Wait(0.6);
  EXPECT_FLOAT_EQ(Fill(), 1) << "the completion value is clamped to a full bar";
  EXPECT_EQ(Label(), "Loading.. 100%");
  Wait(0.7);
  EXPECT_TRUE(loading->isVisible) << "the hide started 1.2 s after completion runs for 1 s";
  Wait(1.0);
  EXPECT_FALSE(loading->isVisible);
}

TEST_F(LoadingScreenTest, AShowWithinASecondOfAHideIsSwitchedOffByThatHide) {
  Start();
  loading->SetProgress(1, "100", false, 0);
  loading->Hide();
  Wait(0.5);
  loading->Show();
  EXPECT_TRUE(loading->isVisible);
  EXPECT_EQ(Label(), "Loading.. 0%") << "showing resets the bar";
  EXPECT_FLOAT_EQ(Fill(), 0);
  Wait(0.6);
  EXPECT_FALSE(loading->isVisible) << "the earlier hide's delayed part still runs";
}

}  // namespace
}  // namespace lumen::testing
