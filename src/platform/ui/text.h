#pragma once
// A text label drawn with SDL2_ttf: alignment inside its rectangle, word wrap, rich-text colour
// and bold (see rich_text.h). The rendered texture is kept until something that changes the
// picture changes (text, size, colour, width, visible letters), so a label that stays the same
// costs no text rendering.
#include <SDL2/SDL.h>

#include <string>

#include "platform/core/named_enum.h"
#include "platform/ui/graphic.h"

namespace lumen {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
LUMEN_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                 LowerLeft, LowerCenter, LowerRight)

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool richText = true;
  bool wrap = true;
  /// Letters shown from the start; -1: all (the letter-by-letter label sets it).
  int maxVisibleCharacters = -1;

  Text();
  ~Text() override;
  void SetText(const std::string& t) { text = t; }
  /// Code points that show (markup excluded).
  int visibleLength() const;
  /// Size the text takes unwrapped, in canvas units.
  Vector2 preferredSize() const;

  void Draw(Painter& painter, float groupAlpha) override;
  /// Texts rendered into new textures since start (for tests and benchmarks).
  static uint64_t renderCount();

 private:
  struct Cache;
  void Rebuild(SDL_Renderer* renderer, int pixelSize, int wrapWidth, Color base);
  void Release();
  Cache* cache_;
};

}  // namespace lumen
