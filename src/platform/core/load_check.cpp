/*
 * Keeps load checks by type name and runs those that apply to a component.
 */
#include "platform/core/load_check.h"

#include <map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace lumen {

namespace {
// A function-local static is built on first use, so registering works even during static
// initialisation.
std::map<std::string, std::vector<LoadCheck>>& Checks() {
  static std::map<std::string, std::vector<LoadCheck>> checks;
  return checks;
}
}  // namespace

void RegisterLoadCheck(const std::string& typeName, LoadCheck check) { Checks()[typeName].push_back(std::move(check)); }

std::string CheckLoaded(const Component& c) {
  const auto& checks = Checks();
  // Goes from the component's own type up to its bases; the first complaint ends the search.
  for (const TypeInfo* t = c.typeInfo(); t; t = t->base()) {
    auto it = checks.find(t->name);
    if (it == checks.end()) continue;
    for (const auto& check : it->second)
      if (std::string error = check(c); !error.empty()) return error;
  }
  return {};
}

}  // namespace lumen
