/*
 * Counts completed levels and, when both thresholds are met, runs a coroutine that requests review
 * info and then launches the review with it. Each step is polled once a frame, and an error is
 * logged and ends the attempt. A single instance serves the run; a later duplicate destroys its
 * own game object.
 */
#include "services/review_prompt.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace lumen {

void ReviewPrompt::Start() {
  if (instance && instance != this) {
    Destroy(gameObject());
    return;
  }
  // The main scene is never unloaded, so the one prompt lives for the whole run.
  instance = this;
  Instance<ReviewService>::Require();
}

void ReviewPrompt::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ReviewPrompt::AskForReview(int levelNo) {
  // Levels below the start level count too. With a start level of 5 and a counter of 3,
  // completions reporting 3, 4 and 5 ask at 5, and the next request comes at 8.
  ++review_counter;
  if (levelNo >= start_review_level && review_counter >= start_review_counter) {
    Log::Error("-------->> asked for in app reivew");
    // Reset before the outcome is known, so a failed request also waits for a full new count.
    review_counter = 0;
    StartCoroutine(RequestReviewInfo());
  }
}

// The waits poll once a frame rather than awaiting a WaitUntil temporary: g++ 12 destroys a
// lambda held by a temporary inside co_await twice.
Routine ReviewPrompt::RequestReviewInfo() {
  Log::Error("--google review called--");
  reviewManager = std::make_unique<ReviewClient>();
  auto request = reviewManager->RequestReviewFlow();
  while (!request->IsDone) co_await NextFrame{};
  if (request->Error != ReviewErrorCode::NoError) {
    Log::Error("Review info error: {}", ToString(request->Error));
    co_return;
  }
  // The result is used only after the error check above has passed.
  auto launch = reviewManager->LaunchReviewFlow(request->result);
  while (!launch->IsDone) co_await NextFrame{};
  if (launch->Error != ReviewErrorCode::NoError) {
    Log::Error("Review launch error: {}", ToString(launch->Error));
    co_return;
  }
  co_await NextFrame{};
}

Routine ReviewPrompt::LaunchReviewFlow(ReviewInfo reviewInfo) {
  Log::Error("--LaunchReviewFlow--");
  // Reuses the client of an earlier request if there is one.
  if (!reviewManager) reviewManager = std::make_unique<ReviewClient>();
  auto launch = reviewManager->LaunchReviewFlow(reviewInfo);
  while (!launch->IsDone) co_await NextFrame{};
  if (launch->Error != ReviewErrorCode::NoError) {
    Log::Error("Review launch error: {}", ToString(launch->Error));
    co_return;
  }
  co_await NextFrame{};
}

LUMEN_COMPONENT(ReviewPrompt) {
  t.Base<Behaviour>();
  t.Field("start_review_level", &ReviewPrompt::start_review_level);
  t.Field("start_review_counter", &ReviewPrompt::start_review_counter);
  t.Method("AskForReview", &ReviewPrompt::AskForReview);
}

}  // namespace lumen
