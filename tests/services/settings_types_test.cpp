// A service settings key holding the wrong kind of value: the start goes on with that key's
// default, one error names the file, the key and the kind it needs, and the other keys apply.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"
#include "platform/save/json_read.h"
#include "platform/services/ad_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/review_client.h"
#include "platform/services/store.h"
#include "services/iap_data.h"

namespace lumen {
namespace {

// One row pairs settings that hold one wrong and at least one good key with the reader that parses
// them and the error text expected.
struct WrongKindCase {
  // Used as the suffix of the generated test name, so it must be unique and hold only letters,
  // digits or underscores.
  const char* name;
  const char* settings;
  std::function<bool(const nlohmann::json&)> read;  // true when the good keys still applied
  // A part of the message, not all of it: some rows include the file name, others begin at the
  // key.
  const char* error;
};

class WrongKindTest : public ::testing::TestWithParam<WrongKindCase> {};

TEST_P(WrongKindTest, IsIgnoredWithOneErrorNamingFileKeyAndKind) {
  const WrongKindCase& c = GetParam();
  // Must be alive before the settings are read, as the error is logged during parsing.
  Log::Capture log;
  // Starts as false, so a reader that throws fails the next check as well.
  bool applied = false;
  EXPECT_NO_THROW(applied = c.read(nlohmann::json::parse(c.settings)));
  EXPECT_TRUE(applied) << "the other keys apply";
  // Stops the test when the count is wrong, since the next line reads the first error. Exactly one
  // is required: a single bad key must not be reported twice or cause further errors.
  ASSERT_EQ(log.Errors().size(), 1u) << ::testing::PrintToString(log.Errors());
  EXPECT_NE(log.Errors()[0].find(c.error), std::string::npos) << log.Errors()[0];
}

// Each of these readers parses the settings and looks at a good key that sits beside the bad one.
// It gives true only if that key still took its value.
bool Remote(const nlohmann::json& j) { return RemoteConfigSettings::FromJson(j).cancelFetch; }
// Shared by the store rows whose platform is valid; the row with a bad platform checks
// purchaseOutcome instead.
bool StoreIos(const nlohmann::json& j) { return StoreSettings::FromJson(j).platform == "iOS"; }
// The network settings are parsed on their own here, yet the errors name the keys with a
// "network." prefix, as in "network.seed".
bool AdsSeeded(const nlohmann::json& j) { return AdNetworkSettings::FromJson(j).fillRate == 0.5; }
bool ReviewQuick(const nlohmann::json& j) { return ReviewSettings::FromJson(j).launchError == ReviewErrorCode::StoreNotFound; }
// The row writes checkLatency as the integer 1, so this also shows that an integer is accepted
// where a finite number is needed.
bool AnalyticsQuick(const nlohmann::json& j) { return AnalyticsSettings::FromJson(j).checkLatency == 1.0; }
// A bad field inside a list entry costs only that field: the product stays in the list with Gems
// 5, while Coins falls back to 0.
bool OneProduct(const nlohmann::json& j) {
  IAPData d = IAPData::FromJson(j);
  return d.ProductList_Android.size() == 1 && d.ProductList_Android[0].Gems == 5 && d.ProductList_Android[0].Coins == 0;
}

// The rows cover the kinds that are easily confused. 1.5 is a number but no integer, 1 is not
// taken as true, -1 is an integer but not a whole number of 0 or more, and null counts as a wrong
// kind and not as an absent key. Nested keys are reported by their full path, such as
// "network.durations.rewarded" or "ProductList_Android[0].Coins".
INSTANTIATE_TEST_SUITE_P(
    Keys, WrongKindTest,
    ::testing::Values(
        WrongKindCase{"RemoteLatencyText", R"({"fetchLatency":"slow","cancelFetch":true})", Remote,
                      R"(remote_config.json: setting "fetchLatency" is a text, expected a finite number)"},
        WrongKindCase{"RemoteIntervalFraction", R"({"minimumFetchIntervalSeconds":1.5,"cancelFetch":true})", Remote,
                      R"("minimumFetchIntervalSeconds" is a number, expected an integer)"},
        WrongKindCase{"RemoteCancelNumber", R"({"cancelFetch":1,"fetchLatency":0})", [](const nlohmann::json& j) {
                        // The wrong key is cancelFetch itself, so this reader checks that it kept
                        // its default of false and that 1 was not converted to true.
                        return !RemoteConfigSettings::FromJson(j).cancelFetch;
                      }, R"("cancelFetch" is an integer, expected true or false)"},
        WrongKindCase{"StoreLatencyText", R"({"initLatency":"x","platform":"iOS"})", StoreIos,
                      R"(store.json: setting "initLatency" is a text)"},
        WrongKindCase{"StoreRestoreNumber", R"({"restoreResult":1,"platform":"iOS"})", StoreIos,
                      R"("restoreResult" is an integer, expected true or false)"},
        WrongKindCase{"StoreReasonNumber", R"({"failureReason":3,"platform":"iOS"})", StoreIos,
                      R"("failureReason" is an integer, expected a text)"},
        WrongKindCase{"StoreInitFailureList", R"({"initFailure":[],"platform":"iOS"})", StoreIos,
                      R"("initFailure" is a list, expected a text)"},
        WrongKindCase{"StorePlatformObject", R"({"platform":{},"purchaseOutcome":"failed"})",
                      [](const nlohmann::json& j) { return StoreSettings::FromJson(j).purchaseOutcome == "failed"; },
                      R"("platform" is an object, expected a text)"},
        WrongKindCase{"AdsSeedNegative", R"({"seed":-1,"fillRate":0.5})", AdsSeeded,
                      R"(ads.json: setting "network.seed" is an integer, expected a whole number of 0 or more)"},
        WrongKindCase{"AdsDurationsText", R"({"durations":"long","fillRate":0.5})", AdsSeeded,
                      R"("network.durations" is a text, expected an object)"},
        WrongKindCase{"AdsOneDurationText", R"({"durations":{"rewarded":"x"},"fillRate":0.5})", AdsSeeded,
                      R"("network.durations.rewarded" is a text)"},
        WrongKindCase{"AdsSucceedsText", R"({"initSucceeds":"yes","fillRate":0.5})", AdsSeeded,
                      R"("network.initSucceeds" is a text, expected true or false)"},
        WrongKindCase{"ReviewLatencyNull", R"({"latency":null,"launchError":"StoreNotFound"})", ReviewQuick,
                      R"(review.json: setting "latency" is null, expected a finite number)"},
        WrongKindCase{"ReviewCodeNumber", R"({"requestError":2,"launchError":"StoreNotFound"})", ReviewQuick,
                      R"("requestError" is an integer, expected a text)"},
        WrongKindCase{"AnalyticsStatusBool", R"({"dependencyStatus":false,"checkLatency":1})", AnalyticsQuick,
                      R"(analytics.json: setting "dependencyStatus" is true or false, expected a text)"},
        WrongKindCase{"IapCoinsText",
                      R"({"ProductList_Android":[{"ProductId":"p","PayoutType":"Gems","PriceTier":1,"Coins":"lots","Gems":5}]})",
                      OneProduct, R"(iap_data.json: setting "ProductList_Android[0].Coins" is a text)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumen
