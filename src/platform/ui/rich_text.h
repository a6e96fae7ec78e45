#pragma once
// The label markup: <color=#RRGGBB> or <color=#RRGGBBAA> or <color=name> … </color> and
// <b> … </b>. Unknown tags are kept as text, as a writer would want to see them.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace lumen {

struct TextRun {
  std::string text;  // UTF-8
  std::optional<Color> color;
  bool bold = false;
};

std::vector<TextRun> ParseRichText(const std::string& source, bool rich);
/// Code points in the runs (what a letter-by-letter label counts).
int VisibleLength(const std::vector<TextRun>& runs);
/// Byte length of the first `n` code points of `s`.
size_t Utf8Prefix(const std::string& s, int n);
int Utf8Length(const std::string& s);

}  // namespace lumen
