// The service settings readers: any settings file reads into settings without throwing.
#include "fuzz_input.h"
#include "platform/save/json_read.h"
#include "platform/services/ad_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/review_client.h"
#include "platform/services/store.h"
#include "services/iap_data.h"

// Nothing is compared here: an input passes when every reader returns, and an exception that
// escapes one ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lumen;
  (void)fuzz::Folder();  // silences the logs
  const nlohmann::json j = ParseJson(fuzz::Text(data, size));
  // Text that does not parse stops here, while valid JSON of an unexpected shape, such as a bare
  // number or a list, goes on to the readers.
  if (j.is_discarded()) return 0;
  (void)AdNetworkSettings::FromJson(SettingsReader(j, "ads.json").Section("network").json());
  (void)AnalyticsSettings::FromJson(j);
  (void)RemoteConfigSettings::FromJson(j);
  (void)ReviewSettings::FromJson(j);
  (void)StoreSettings::FromJson(j);
  (void)IAPData::FromJson(j);
  return 0;
}
