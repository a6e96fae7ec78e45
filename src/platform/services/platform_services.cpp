/*
 * Requires each platform service's instance in turn, so that all exist once the call returns. The
 * service network comes first; the remote configuration sends its fetches through it.
 */
#include "platform/services/platform_services.h"

#include "platform/services/ad_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/review_client.h"
#include "platform/services/service_network.h"
#include "platform/services/store.h"

namespace lumen {

void InstallPlatformServices() {
  Instance<ServiceNetwork>::Require();
  Instance<AdNetwork>::Require();
  Instance<Store>::Require();
  Instance<AnalyticsService>::Require();
  Instance<RemoteConfigService>::Require();
  Instance<ReviewService>::Require();
}

}  // namespace lumen
