// The remote configuration cache read at every start: any file leaves a working service, and
// a file it refuses is moved aside.
#include <cstdlib>

#include "fuzz_input.h"
#include "platform/core/data_paths.h"
#include "platform/services/remote_config_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lumen;
  namespace fs = std::filesystem;
  const fs::path dir = fuzz::Folder() / "cache";
  static const bool installed = [&] {
    DataPaths paths;
    paths.data = dir;
    DataPaths::Set(paths);
    return true;
  }();
  (void)installed;
  fs::remove_all(dir);
  const fs::path path = fuzz::WriteInput("cache/remote_config_state.json", data, size);
  RemoteConfigService service(RemoteConfigSettings{});
  for (const std::string& key : service.Keys()) (void)service.GetValue(key).LongValue();
  std::error_code ec;
  if (!fs::exists(path, ec) && fs::is_empty(dir, ec)) std::abort();  // refused, yet not kept aside
  return 0;
}
