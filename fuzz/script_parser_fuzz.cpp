// The driver's script parser: any text is either a list of commands or one error naming a line.
#include <cstdlib>
#include <vector>

#include "fuzz_input.h"
#include "platform/automation/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<lumen::ScriptCommand> commands;
  auto error = lumen::Script::Parse(lumen::fuzz::Text(data, size), commands);
  if (error && (error->line < 1 || error->reason.empty())) std::abort();
  for (const auto& c : commands)
    if (c.words.empty()) std::abort();
  return 0;
}
