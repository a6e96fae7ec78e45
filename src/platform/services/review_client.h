#pragma once
// The simulated store review client: an asynchronous request for a review flow and its launch,
// each ending with an error code that a setting chooses.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/engine_system.h"
#include "platform/core/instance.h"
#include "platform/services/service_network.h"

namespace lumen {

enum class ReviewErrorCode { NoError = 0, Unknown, StoreNotFound, InvalidRequest, InvalidReviewInfo };
const char* ToString(ReviewErrorCode code);

struct ReviewSettings {
  double latency = 0.3;
  ReviewErrorCode requestError = ReviewErrorCode::NoError;
  ReviewErrorCode launchError = ReviewErrorCode::NoError;
  static ReviewSettings FromJson(const nlohmann::json& j);
};

/// The result of a successful request, handed to the launch.
struct ReviewInfo {
  uint64_t id = 0;
};

/// An asynchronous step; filled in on the main thread when it completes.
struct ReviewOperation {
  bool IsDone = false;
  ReviewErrorCode Error = ReviewErrorCode::NoError;
  ReviewInfo result;
};

/// Settings and counts shared by every review client of the running engine.
class ReviewService : public EngineSystem {
 public:
  explicit ReviewService(ReviewSettings settings) : settings_(settings) {}
  static ReviewService& Install(ReviewSettings settings);
  void Configure(ReviewSettings settings) { settings_ = settings; }
  ReviewSettings& settings() { return settings_; }
  int requests = 0, launches = 0;
  AliveToken::Watch watch() const { return alive_.watch(); }

 private:
  // The running engine's service, created on first use from content/settings/review.json.
  friend class Instance<ReviewService>;
  static ReviewService* FindInstance(bool create);
  friend class ReviewClient;
  ReviewSettings settings_;
  AliveToken alive_;
  uint64_t nextInfo_ = 0;
};

class ReviewClient {
 public:
  std::shared_ptr<ReviewOperation> RequestReviewFlow();
  /// A launch with an info that no request of this run produced ends with InvalidReviewInfo.
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);
};

}  // namespace lumen
