/*
 * Plain data that converts to and from JSON through functions the macro below generates.
 */
#pragma once
// Scene data of the shop's products: two bundles and five coin packs. Nothing offers them.
#include <nlohmann/json.hpp>
#include <string>

namespace lumen {

// Member names double as JSON keys, so spellings such as `bundl1Value` must match the data; a
// renamed member would silently fall back to its default.
struct ShopInApp {
  std::string bundle1, bundle2;
  float bundl1Value = 0, bundl2Value = 0;
  std::string bundle1Text, bundle2Text;
  std::string coinBundle1, coinBundle2, coinBundle3, coinBundle4, coinBundle5;
  float coinBundle1Value = 0, coinBundle2Value = 0, coinBundle3Value = 0, coinBundle4Value = 0, coinBundle5Value = 0;
  std::string coinBundle1Text, coinBundle2Text, coinBundle3Text, coinBundle4Text, coinBundle5Text;
};

// Keys missing from the JSON take their value from a default-constructed ShopInApp. A new member
// must be listed here too, or it is neither read nor written.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ShopInApp, bundle1, bundle2, bundl1Value, bundl2Value, bundle1Text,
                                                bundle2Text, coinBundle1, coinBundle2, coinBundle3, coinBundle4,
                                                coinBundle5, coinBundle1Value, coinBundle2Value, coinBundle3Value,
                                                coinBundle4Value, coinBundle5Value, coinBundle1Text, coinBundle2Text,
                                                coinBundle3Text, coinBundle4Text, coinBundle5Text)

}  // namespace lumen
