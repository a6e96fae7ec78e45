/*
 * Splits label markup into runs of plain text that share a colour and weight, and counts or cuts
 * UTF-8 by code point. The parser gathers characters into a pending run and closes it whenever a
 * recognised tag changes the style. Colours nest as a stack and bold as a counter, so a closing
 * tag restores the enclosing style.
 */
#include "platform/ui/rich_text.h"

#include <cstdlib>
#include <map>

namespace lumen {

namespace {
// Accepts a listed lower-case name or a hex form of 7 or 9 characters, and returns nothing for
// other input. "#FF8000" gives red 1, green 128/255 (about 0.5), blue 0 and alpha 1.
std::optional<Color> ParseColor(const std::string& v) {
  static const std::map<std::string, Color> named = {
      {"white", {1, 1, 1, 1}},   {"black", {0, 0, 0, 1}},       {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},        {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
  if (auto it = named.find(v); it != named.end()) return it->second;
  if (v.size() != 7 && v.size() != 9) return std::nullopt;
  if (v[0] != '#') return std::nullopt;
  for (size_t i = 1; i < v.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return std::nullopt;
  auto hex = [&](size_t i) { return std::strtol(v.substr(i, 2).c_str(), nullptr, 16) / 255.0f; };
  return Color{hex(1), hex(3), hex(5), v.size() == 9 ? hex(7) : 1.0f};
}
}  // namespace

std::vector<TextRun> ParseRichText(const std::string& s, bool rich) {
  std::vector<TextRun> runs;
  if (!rich) {
    if (!s.empty()) runs.push_back({s, std::nullopt, false});
    return runs;
  }
  std::vector<Color> colors;
  int bold = 0;
  std::string cur;
  // Has to run before the colour stack or bold counter changes, because the run takes the style in
  // force at this moment.
  auto flush = [&] {
    if (cur.empty()) return;
    runs.push_back({cur, colors.empty() ? std::nullopt : std::optional<Color>(colors.back()), bold > 0});
    cur.clear();
  };
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '<') {
      size_t close = s.find('>', i);
      if (close != std::string::npos) {
        std::string tag = s.substr(i + 1, close - i - 1);
        bool handled = true;
        if (tag == "b") {
          flush();
          ++bold;
        } else if (tag == "/b") {
          flush();
          bold = std::max(0, bold - 1);
        } else if (tag == "/color") {
          flush();
          if (!colors.empty()) colors.pop_back();
        } else if (tag.rfind("color=", 0) == 0) {
          std::string v = tag.substr(6);
          if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
          if (auto c = ParseColor(v)) {
            flush();
            colors.push_back(*c);
          } else {
            // A colour that can't be read leaves the tag unhandled, so its "<" is added as text
            // and the scan goes on from the next character.
            handled = false;
          }
        } else {
          handled = false;
        }
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    cur += s[i++];
  }
  flush();
  return runs;
}

int Utf8Length(const std::string& s) {
  int n = 0;
  // Bytes of the form 10xxxxxx continue a code point, so only the others are counted.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

size_t Utf8Prefix(const std::string& s, int n) {
  if (n <= 0) return 0;
  int seen = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Stops at the first byte of the code point after the n-th, so no character is split: for
      // "aéb" and n = 2 the result is 3 bytes.
      if (seen == n) return i;
      ++seen;
    }
  return s.size();
}

int VisibleLength(const std::vector<TextRun>& runs) {
  int n = 0;
  for (const auto& r : runs) n += Utf8Length(r.text);
  return n;
}

}  // namespace lumen
