/*
 * Checks when the review prompt asks, how its request and launch steps follow one another, and
 * what happens when either fails. Each AskForReview call counts towards the interval; an ask
 * requests a review info from the simulated service and then launches the flow with it. The
 * service counts requests and launches, which lets the tests see how far an ask got.
 */
#include "services/review_prompt.h"

#include <gtest/gtest.h>

#include "platform/services/review_client.h"
#include "services_fixture.h"

namespace lumen::testing {
namespace {

class ReviewPromptTest : public ServicesTest {
 public:
  // The service is installed before the prompt is created, and one frame lets the component start
  // before it is used.
  ReviewPrompt* Boot(ReviewSettings s = {}) {
    ReviewService::Install(s);
    auto* p = Make<ReviewPrompt>("ReviewPrompt");
    engine.StepFrames(1);
    return p;
  }
};

TEST_F(ReviewPromptTest, AsksFromTheStartLevelAndEveryThirdCallAfter) {
  auto* p = Boot();
  p->start_review_level = 5;
  p->start_review_counter = 3;
  std::vector<int> askedAt;
  for (int level = 2; level <= 11; ++level) {
    // The ask is logged inside the call itself, so comparing the count before and after ties it to
    // this level.
    const size_t before = log.Count("-------->> asked for in app reivew");
    p->AskForReview(level);
    if (log.Count("-------->> asked for in app reivew") > before) askedAt.push_back(level);
    // Lets the request and the launch finish before the next level asks.
    engine.StepSeconds(1);
  }
  // Levels 2 to 4 lie below the start level 5. After the ask at 5, calls 6 and 7 are passed over
  // and 8 asks again, then 11.
  EXPECT_EQ(askedAt, (std::vector<int>{5, 8, 11}));
  EXPECT_EQ(Instance<ReviewService>::Require().requests, 3);
  EXPECT_EQ(Instance<ReviewService>::Require().launches, 3);
  EXPECT_EQ(log.Count("--google review called--"), 3u);
}

TEST_F(ReviewPromptTest, OneAndOneAskAfterEveryLevel) {
  // Both fields keep their start values here, so every one of the three calls asks.
  auto* p = Boot();
  for (int level = 2; level <= 4; ++level) p->AskForReview(level);
  EXPECT_EQ(log.Count("-------->> asked for in app reivew"), 3u);
}

struct ReviewErrorCase {
  ReviewErrorCode request, launch;
  const char* line;
  int launches;
};

class ReviewErrors : public ReviewPromptTest, public ::testing::WithParamInterface<ReviewErrorCase> {};

TEST_P(ReviewErrors, AreLoggedOnceAndNotRetried) {
  ReviewSettings s;
  s.requestError = GetParam().request;
  s.launchError = GetParam().launch;
  auto* p = Boot(s);
  p->AskForReview(3);
  // Leaves ample time for a retry to show up, so the counts of one are meaningful.
  engine.StepSeconds(2);
  EXPECT_EQ(log.Count(GetParam().line), 1u);
  EXPECT_EQ(Instance<ReviewService>::Require().requests, 1);
  // A failed request yields no info to launch with, so launches stays at 0; a failed launch still
  // counts as 1.
  EXPECT_EQ(Instance<ReviewService>::Require().launches, GetParam().launches);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ReviewErrors,
    ::testing::Values(ReviewErrorCase{ReviewErrorCode::StoreNotFound, ReviewErrorCode::NoError,
                                      "Review info error: StoreNotFound", 0},
                      ReviewErrorCase{ReviewErrorCode::NoError, ReviewErrorCode::Unknown,
                                      "Review launch error: Unknown", 1}));

TEST_F(ReviewPromptTest, SecondPromptDestroysItselfAndTheFirstStays) {
  auto* first = Boot();
  // A Ref compares equal to null once its object is destroyed, while a raw pointer would be left
  // dangling.
  Ref<ReviewPrompt> second = Make<ReviewPrompt>("ReviewPrompt2");
  engine.StepFrames(2);
  EXPECT_EQ(ReviewPrompt::instance, first);
  EXPECT_EQ(second, nullptr);
}

TEST_F(ReviewPromptTest, LaunchWithAnInfoNoRequestGaveFails) {
  auto* p = Boot();
  // The service never handed out this info, so the launch step is run directly, without a request
  // before it.
  p->StartCoroutine(p->LaunchReviewFlow(ReviewInfo{42}));
  engine.StepSeconds(1);
  EXPECT_TRUE(log.Contains("--LaunchReviewFlow--"));
  EXPECT_TRUE(log.Contains("Review launch error: InvalidReviewInfo"));
}

}  // namespace
}  // namespace lumen::testing
