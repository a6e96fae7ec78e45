/*
 * Builds the MissingInstance message, with the type's name demangled and the hint appended when
 * there is one.
 */
#include "platform/core/instance.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace lumen {

namespace {
std::string Readable(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free; on failure the raw name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}
}  // namespace

MissingInstance::MissingInstance(const std::type_info& type, const char* hint)
    : std::logic_error("no " + Readable(type) + " exists" + (hint ? std::string("; ") + hint : std::string())) {}

}  // namespace lumen
