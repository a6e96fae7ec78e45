// The preference file reader: whatever it keeps of a file, it writes back and reads again alike.
#include <cstdlib>

#include "fuzz_input.h"
#include "platform/prefs/prefs_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lumen;
  PrefsValues values;
  if (!prefs_file::Decode(fuzz::Text(data, size), values).empty()) return 0;
  const std::string encoded = prefs_file::Encode(values);
  PrefsValues again;
  if (!prefs_file::Decode(encoded, again).empty()) std::abort();
  if (prefs_file::Encode(again) != encoded) std::abort();
  return 0;
}
