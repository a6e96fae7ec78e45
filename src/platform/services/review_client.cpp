/*
 * Answers review requests and launches with simulated results. Both client calls bump a counter on
 * the shared ReviewService, pick an error code from its settings and return an unfinished
 * ReviewOperation at once. Complete then fills that operation on the main thread after the
 * configured latency, so callers poll IsDone. The two steps are tied by an id: a successful
 * request takes the next number, and a launch is checked against the numbers given out so far.
 */
#include "platform/services/review_client.h"

#include <array>
#include <string>

#include "platform/save/json_read.h"
#include "platform/services/enum_names.h"
#include "platform/services/service_call.h"
#include "platform/services/service_paths.h"

namespace lumen {
namespace {

// The names stand in the order of the enum's values, 0 to 4; a new code needs its name at the same
// position.
constexpr std::array kCodes{"NoError", "Unknown", "StoreNotFound", "InvalidRequest", "InvalidReviewInfo"};

// A missing key reads as the fallback's own name and so maps back to it, while a name outside
// kCodes gives Unknown, not the fallback.
ReviewErrorCode CodeOf(const SettingsReader& r, const char* key, ReviewErrorCode fallback) {
  const std::string name = r.Get(key, std::string(ToString(fallback)));
  return EnumFromName<ReviewErrorCode>(kCodes, name).value_or(ReviewErrorCode::Unknown);
}

void Complete(ReviewService& service, const std::shared_ptr<ReviewOperation>& op, ReviewErrorCode error, ReviewInfo info) {
  // The pending answer holds the operation weakly: if the caller drops it before the latency is
  // over, it is freed and the answer does nothing.
  std::weak_ptr<ReviewOperation> weak = op;
  AnswerOnMain(service.settings().latency, service.watch(), [weak, error, info] {
    if (auto o = weak.lock()) {
      o->Error = error;
      o->result = info;
      o->IsDone = true;
    }
  });
}

}  // namespace

const char* ToString(ReviewErrorCode code) { return EnumName(kCodes, code, "Unknown"); }

ReviewSettings ReviewSettings::FromJson(const nlohmann::json& j) {
  ReviewSettings s;
  if (!j.is_object()) return s;
  const SettingsReader r(j, "review.json");
  r.Read("latency", s.latency);
  s.requestError = CodeOf(r, "requestError", s.requestError);
  s.launchError = CodeOf(r, "launchError", s.launchError);
  return s;
}

ReviewService* ReviewService::FindInstance(bool create) {
  if (auto* r = FindService<ReviewService>()) return r;
  if (!create) return nullptr;
  return &Install(ReviewSettings::FromJson(ServicePaths::LoadSettings("review.json")));
}

ReviewService& ReviewService::Install(ReviewSettings settings) { return InstallService<ReviewService>(settings); }

std::shared_ptr<ReviewOperation> ReviewClient::RequestReviewFlow() {
  ReviewService& s = Instance<ReviewService>::Require();
  ++s.requests;
  auto op = std::make_shared<ReviewOperation>();
  const ReviewErrorCode error = s.settings_.requestError;
  ReviewInfo info;
  // Counting before assigning makes the first id 1, so 0 is left to mean that no request
  // succeeded.
  if (error == ReviewErrorCode::NoError) info.id = ++s.nextInfo_;
  Complete(s, op, error, info);
  return op;
}

std::shared_ptr<ReviewOperation> ReviewClient::LaunchReviewFlow(const ReviewInfo& info) {
  ReviewService& s = Instance<ReviewService>::Require();
  ++s.launches;
  auto op = std::make_shared<ReviewOperation>();
  ReviewErrorCode error = s.settings_.launchError;
  // A configured launch error wins over this check. After two successful requests nextInfo_ is 2:
  // ids 1 and 2 pass, 0 and 3 end with InvalidReviewInfo. An id is not used up by a launch.
  if (error == ReviewErrorCode::NoError && (info.id == 0 || info.id > s.nextInfo_)) error = ReviewErrorCode::InvalidReviewInfo;
  Complete(s, op, error, {});
  return op;
}

}  // namespace lumen
