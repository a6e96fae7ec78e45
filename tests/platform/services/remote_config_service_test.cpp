/*
 * Checks how a ConfigValue built from JSON reads as an integer and as text.
 */
#include "platform/services/remote_config_service.h"

#include <gtest/gtest.h>

#include "platform/core/engine_fixture.h"

namespace lumen::testing {
namespace {

TEST(ConfigValueTest, ReadsIntegersAndStrings) {
  struct Case {
    nlohmann::json server;
    int64_t asLong;
    std::string asString;
  };
  // The number 4.9 is cut to 4, while the string "1.10" keeps its final zero as text. Text without
  // a number and `true` read as 0, and 5000000000 needs more than 32 bits.
  for (const Case& c : {Case{3, 3, "3"}, Case{"12", 12, "12"}, Case{4.9, 4, "4.9"}, Case{"1.10", 1, "1.10"},
                        Case{"abc", 0, "abc"}, Case{5000000000LL, 5000000000LL, "5000000000"}, Case{true, 0, "true"}}) {
    ConfigValue v = ConfigValue::FromJson(c.server);
    EXPECT_EQ(v.LongValue(), c.asLong) << c.server;
    EXPECT_EQ(v.StringValue(), c.asString) << c.server;
  }
}

}  // namespace
}  // namespace lumen::testing
