#pragma once
// Fonts by pixel size and weight. The files are found through fontconfig (the fc-match tool,
// run directly, no shell), so no font folder is written into the code. Main thread only.
#include <SDL2/SDL_ttf.h>

#include <string>

namespace lumen {

class FontCache {
 public:
  /// The UI font at `pixelSize`, bold or regular; null (logged once) when no font is found.
  static TTF_Font* Get(int pixelSize, bool bold);
  /// The file fontconfig names for `pattern` ("DejaVu Sans:bold"); empty when none.
  static std::string Locate(const std::string& pattern);
  /// Closes every font (before TTF_Quit).
  static void Clear();
};

}  // namespace lumen
