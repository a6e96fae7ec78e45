#pragma once
// Shows an app-open ad when the app comes back from the background, if one loaded less than
// four hours ago is held.
#include <memory>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/instance.h"
#include "platform/core/component.h"
#include "platform/services/ad.h"

namespace lumen {

class AppOpenAdManager : public Behaviour {
 public:
  static inline Instance<AppOpenAdManager> instance;
  static constexpr int64_t kMaxAdAgeSeconds = 4 * 3600;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void LoadAd();
  bool IsAdAvailable() const;
  void ShowAdIfAvailable();

  std::shared_ptr<Ad> ad;
  DateTime loadTime;
  bool isShowingAd = false;
  std::string appOpenUnitId;

 private:
  std::shared_ptr<Ad> loading_;
};

}  // namespace lumen
