// lumen_session DATA_DIR ACTIONS [FAULT]: runs the scripted meta session in DATA_DIR and writes
// the number of each finished action to standard output at once, so a process that kills it
// knows which writes were done. FAULT ("fsync:3:exit", see ParseWriteFault) arms one fault of
// the atomic writer.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "reliability/meta_session.h"

int main(int argc, char** argv) {
  using namespace lumen;
  int actions = 0;
  if (argc < 3 || std::from_chars(argv[2], argv[2] + std::char_traits<char>::length(argv[2]), actions).ec != std::errc()) {
    std::fprintf(stderr, "usage: lumen_session DATA_DIR ACTIONS [FAULT]\n");
    return 2;
  }
  Log::SetConsole(false);
  std::optional<testing::WriteFault> fault;
  if (argc > 3 && !(fault = testing::ParseWriteFault(argv[3]))) {
    std::fprintf(stderr, "lumen_session: bad fault \"%s\"\n", argv[3]);
    return 2;
  }
  reliability::MetaSession session(argv[1]);
  testing::SetWriteFault(fault);
  for (int n = 1; n <= actions; ++n) {
    session.Act(n);
    const std::string line = std::to_string(n) + "\n";
    if (::write(1, line.data(), line.size()) < 0) return 1;
  }
  return 0;
}
