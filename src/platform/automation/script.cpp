/*
 * Turns script text into checked commands before they are run. Parse cuts the source into lines,
 * Split cuts a line into words, and Check tests the words against the command's form, with
 * CheckForm handling what print and expect share. An empty string from either check means fine;
 * other text is the message for the ScriptError. Parsing ends at the first error. Words stay text:
 * numbers are validated here but not stored.
 */
#include "platform/automation/script.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "platform/input/key_code.h"

namespace lumen {

namespace {
// The whole text must be used up, so 5s fails; inf and nan do parse but are not finite.
bool IsNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(v);
}
bool IsCount(const std::string& s) {
  // Nine digits at most keep strtol in range even where long has 32 bits: 999999999 is below
  // 2147483647.
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
bool IsNonNegative(const std::string& s) { return IsNumber(s) && std::strtod(s.c_str(), nullptr) >= 0; }
bool IsDuration(const std::string& s) { return IsNonNegative(s) && std::strtod(s.c_str(), nullptr) <= Script::kMaxSeconds; }
bool IsFrameCount(const std::string& s) { return IsCount(s) && std::strtol(s.c_str(), nullptr, 10) <= Script::kMaxFrames; }
// Screen and world coordinates; far beyond any screen or level, but inside a float.
bool IsCoordinate(const std::string& s) { return IsNumber(s) && std::fabs(std::strtod(s.c_str(), nullptr)) <= 1e6; }
bool IsInt32(const std::string& s) {
  // 1.0, 1e3 and 0x10 are numbers to strtod, but strtoll in base 10 would stop partway through
  // them, so they are refused. errno is cleared first because strtoll sets it on overflow and does
  // not reset it on success.
  if (!IsNumber(s) || s.find_first_of(".eExXpP") != std::string::npos) return false;
  errno = 0;
  const long long v = std::strtoll(s.c_str(), nullptr, 10);
  return errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
}
// Compared as a double, before narrowing to float: 1e39 is refused.
bool IsFloat32(const std::string& s) { return IsNumber(s) && std::fabs(std::strtod(s.c_str(), nullptr)) <= FLT_MAX; }
bool IsFinger(const std::string& s) {
  return IsCount(s) && std::strtol(s.c_str(), nullptr, 10) >= 1 && std::strtol(s.c_str(), nullptr, 10) <= Script::kMaxFinger;
}
const std::string kFingers = "1 to " + std::to_string(Script::kMaxFinger);
const std::string kSeconds = "a number from 0 to " + std::to_string(Script::kMaxSeconds);

// Checks the words of a print (or expect) form; empty when fine.
std::string CheckForm(const std::vector<std::string>& f) {
  if (f.empty()) return "print what? (scene, pref, text, active, field, tree, save, log, analytics)";
  const std::string& k = f[0];
  size_t n = f.size();
  if (k == "scene") return n == 1 ? "" : "print scene takes no argument";
  if (k == "pref") return n == 2 ? "" : "print pref needs KEY";
  if (k == "text") return n == 2 ? "" : "print text needs SEL";
  if (k == "active") return n == 2 ? "" : "print active needs SEL";
  if (k == "field") {
    if (n != 2) return "print field needs SEL.FIELD";
    // The last dot divides, so the selector may contain dots itself: a.b.c means field c of a.b.
    // An empty part on either side is refused.
    auto dot = f[1].rfind('.');
    return (dot == std::string::npos || dot == 0 || dot + 1 == f[1].size()) ? "print field needs SEL.FIELD" : "";
  }
  if (k == "tree") return n <= 2 ? "" : "print tree takes at most one SEL";
  if (k == "save") return n == 3 ? "" : "print save needs FILE KEY";
  if (k == "log") return (n == 2 && IsCount(f[1])) ? "" : "print log needs a count N";
  if (k == "analytics") return (n == 2 && IsCount(f[1])) ? "" : "print analytics needs a count N";
  return "unknown print form \"" + k + "\"";
}

// w must hold at least one word; Parse skips blank lines before calling. args(k) counts the words
// after the command.
std::string Check(const std::vector<std::string>& w) {
  const std::string& c = w[0];
  size_t n = w.size();
  auto args = [&](size_t k) { return n == k + 1; };
  if (c == "wait") return args(1) && IsDuration(w[1]) ? "" : "wait needs SECONDS (" + kSeconds + ", a day of game time)";
  if (c == "frames")
    return args(1) && IsFrameCount(w[1]) ? "" : "frames needs a count N (at most " + std::to_string(Script::kMaxFrames) + ", a day of game time)";
  if (c == "wait-until") {
    if (n < 4)
      return "wait-until needs COND TIMEOUT (scene NAME, active SEL, tappable SEL, text SEL \"TEXT\" or field SEL.FIELD VALUE)";
    // The timeout is the last word whatever the condition: active SEL TIMEOUT makes n 4, while
    // field SEL.FIELD VALUE TIMEOUT makes it 5.
    if (!IsDuration(w.back())) return "wait-until: TIMEOUT must be " + kSeconds + " (seconds; a day of game time at most)";
    if (w[1] == "scene" || w[1] == "active" || w[1] == "tappable") return n == 4 ? "" : "wait-until " + w[1] + " takes one name";
    if (w[1] == "text") return n == 5 ? "" : "wait-until text needs SEL \"TEXT\"";
    if (w[1] == "field") {
      if (n != 5) return "wait-until field needs SEL.FIELD VALUE";
      auto dot = w[2].rfind('.');
      return (dot == std::string::npos || dot == 0 || dot + 1 == w[2].size()) ? "wait-until field needs SEL.FIELD VALUE" : "";
    }
    return "wait-until: unknown condition \"" + w[1] + "\"";
  }
  if (c == "tap") return args(1) ? "" : "tap needs SEL";
  if (c == "tap-screen" || c == "tap-world")
    return args(2) && IsCoordinate(w[1]) && IsCoordinate(w[2]) ? "" : c + " needs X Y (numbers up to 1e6 in size)";
  if (c == "drag-world") {
    if (!args(5)) return "drag-world needs X1 Y1 X2 Y2 SECONDS";
    for (size_t i = 1; i <= 4; ++i)
      if (!IsCoordinate(w[i])) return "drag-world: \"" + w[i] + "\" is not a coordinate (a number up to 1e6 in size)";
    return IsDuration(w[5]) ? "" : "drag-world: SECONDS must be " + kSeconds + " (a day of game time at most)";
  }
  if (c == "touch-down" || c == "touch-move") {
    const bool move = c == "touch-move";
    // Only touch-move may carry a fourth argument. The count is tested first, so w[1] to w[3] are
    // read only when they exist.
    if (!(args(3) || (move && args(4))) || !IsFinger(w[1]) || !IsCoordinate(w[2]) || !IsCoordinate(w[3]))
      return c + " needs FINGER X Y" + (move ? " [SECONDS]" : "") + " (FINGER " + kFingers + "; X Y a world point, numbers up to 1e6 in size)";
    return args(4) && !IsDuration(w[4]) ? "touch-move: SECONDS must be " + kSeconds + " (a day of game time at most)" : "";
  }
  if (c == "touch-up") return args(1) && IsFinger(w[1]) ? "" : "touch-up needs FINGER (" + kFingers + ")";
  if (c == "key") {
    if (!args(1)) return "key needs NAME";
    return KeyCodeFromName(w[1].c_str()) == KeyCode::None ? "key: unknown key \"" + w[1] + "\"" : "";
  }
  if (c == "pause" || c == "resume" || c == "quit") return args(0) ? "" : c + " takes no argument";
  if (c == "print") return CheckForm({w.begin() + 1, w.end()});
  if (c == "expect") {
    // 0 can stand for not found because the search starts at 1. The first word that is exactly =
    // divides the form from the value, so it needs spaces around it; what follows is only required
    // to exist.
    size_t eq = 0;
    for (size_t i = 1; i < n; ++i)
      if (w[i] == "=") {
        eq = i;
        break;
      }
    if (eq == 0 || eq + 1 >= n) return "expect needs FORM = VALUE";
    return CheckForm({w.begin() + 1, w.begin() + static_cast<long>(eq)});
  }
  if (c == "set") {
    if (n != 5 || w[1] != "pref") return "set needs pref int|float|string KEY VALUE";
    if (w[2] == "int") return IsInt32(w[4]) ? "" : "set pref int: VALUE must be an integer that fits 32 bits";
    if (w[2] == "float") return IsFloat32(w[4]) ? "" : "set pref float: VALUE must be a number that fits a float";
    if (w[2] == "string") return "";
    return "set pref: type must be int, float or string";
  }
  if (c == "screenshot") return args(1) ? "" : "screenshot needs FILE";
  if (c == "ad") return args(1) && w[1] == "close" ? "" : "ad takes one word: ad close";
  return "unknown command \"" + c + "\"";
}
}  // namespace

// Quotes and # have a meaning only at the start of a word, so a#b is one word. Inside quotes a
// backslash takes the next character as it is: \n gives the letter n, not a line break. A pair of
// quotes with nothing between them gives an empty word that still counts. Carriage returns part
// words like blanks, so Windows line ends do no harm.
bool Script::Split(const std::string& line, std::vector<std::string>& words, std::string& reason) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char ch = line[i++];
        if (ch == '\\' && i < line.size()) {
          w += line[i++];
        } else if (ch == '"') {
          closed = true;
          break;
        } else {
          w += ch;
        }
      }
      if (!closed) {
        reason = "unterminated quote";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
    }
    words.push_back(std::move(w));
  }
  return true;
}

// Commands ahead of a faulty line are still in out when an error is returned, so use out only
// after nullopt.
std::optional<ScriptError> Script::Parse(const std::string& source, std::vector<ScriptCommand>& out) {
  out.clear();
  int lineNo = 0;
  size_t start = 0;
  // <= lets an empty source, or the empty line after a final newline, pass through as a line;
  // substr accepts a start equal to the size.
  while (start <= source.size()) {
    size_t end = source.find('\n', start);
    std::string line = source.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Counts blank and comment lines too, starting from 1, so the numbers match the source text.
    ++lineNo;
    ScriptCommand cmd;
    cmd.line = lineNo;
    cmd.text = line;
    std::string reason;
    if (!Split(line, cmd.words, reason)) return ScriptError{lineNo, reason};
    if (!cmd.words.empty()) {
      std::string problem = Check(cmd.words);
      if (!problem.empty()) return ScriptError{lineNo, problem};
      out.push_back(std::move(cmd));
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace lumen
