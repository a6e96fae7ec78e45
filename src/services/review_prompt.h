#pragma once
// Asks the store's in-app review prompt to appear after completed levels, from a configured
// level on and once a configured number of completions has passed since the last request.
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/services/review_client.h"

namespace lumen {

class ReviewPrompt : public Behaviour {
 public:
  static inline Instance<ReviewPrompt> instance;

  void Start() override;
  void OnDestroy() override;

  /// After each completed level, with the already advanced level number.
  void AskForReview(int levelNo);
  Routine RequestReviewInfo();
  /// A second path that the game does not start: launches with a result obtained elsewhere.
  Routine LaunchReviewFlow(ReviewInfo reviewInfo);

  std::unique_ptr<ReviewClient> reviewManager;
  int32_t review_counter = 0;
  int32_t start_review_level = 1;
  int32_t start_review_counter = 1;
};

}  // namespace lumen
