#pragma once
// A driver script: one command per line, words split at spaces, "double quotes" keep spaces
// (\" and \\ inside), # starts a comment. Parsing checks every command's shape up front so a
// malformed script fails before anything runs.
#include <optional>
#include <string>
#include <vector>

namespace lumen {

struct ScriptCommand {
  int line = 0;
  std::vector<std::string> words;  // words[0] is the command
  std::string text;                // the line as written, for messages
};

struct ScriptError {
  int line = 0;
  std::string reason;
};

class Script {
 public:
  /// The longest a command may run the game: a day of game time (longer is a typo).
  static constexpr int kMaxSeconds = 86400;
  static constexpr int kMaxFrames = kMaxSeconds * 60;
  /// Fingers a script holds are numbered 1 to kMaxFinger (pointer 0 is the mouse).
  static constexpr int kMaxFinger = 10;
  /// Parses `source`; on the first malformed line returns its error instead.
  static std::optional<ScriptError> Parse(const std::string& source, std::vector<ScriptCommand>& out);
  /// Splits one line into words; false with `reason` for an unterminated quote.
  static bool Split(const std::string& line, std::vector<std::string>& words, std::string& reason);
};

}  // namespace lumen
