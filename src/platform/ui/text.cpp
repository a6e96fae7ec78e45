/*
 * Draws a label by rendering all its text into one texture and placing that as a single quad. Draw
 * compares the current inputs with those stored in the cache and calls Rebuild when one differs;
 * Rebuild parses the markup, lays out lines and blits each piece into a surface. The texture
 * belongs to this object and to one renderer, and is dropped by Release on a rebuild, on
 * destruction or through the render system's release hook.
 */
#include "platform/ui/text.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/render/painter.h"
#include "platform/render/render_system.h"
#include "platform/ui/font_cache.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"

namespace lumen {

LUMEN_COMPONENT(Text) {
  t.Base<Graphic>();
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
  t.Field("alignment", &Text::alignment);
  t.Field("bold", &Text::bold);
  t.Field("richText", &Text::richText);
  t.Field("wrap", &Text::wrap);
  t.Field("maxVisibleCharacters", &Text::maxVisibleCharacters);
  t.Method("SetText", &Text::SetText);
}

namespace {
uint64_t gRenders = 0;

// A stretch of one line in a single style; x is its offset from the line's start and w its width,
// both in pixels.
struct Piece {
  std::string text;
  Color color;
  bool bold;
  int x, w;
};
struct Line {
  std::vector<Piece> pieces;
  int width = 0;
};

// Gives 0 for empty text or when no font could be had.
int Measure(const std::string& s, int px, bool bold) {
  TTF_Font* f = FontCache::Get(px, bold);
  int w = 0, h = 0;
  if (f && !s.empty()) TTF_SizeUTF8(f, s.c_str(), &w, &h);
  return w;
}

// Splits the runs into lines no wider than `wrapWidth` (<= 0: no wrapping), breaking at spaces.
std::vector<Line> LayOut(const std::vector<TextRun>& runs, int px, bool baseBold, Color base, int wrapWidth) {
  std::vector<Line> lines(1);
  for (const auto& run : runs) {
    bool b = run.bold || baseBold;
    Color c = run.color.value_or(base);
    // Text is rendered opaque, because Draw applies the opacity to the whole quad.
    c.a = 1;
    size_t i = 0;
    while (i < run.text.size()) {
      if (run.text[i] == '\n') {
        lines.emplace_back();
        ++i;
        continue;
      }
      // Next word with its trailing spaces.
      size_t j = i;
      while (j < run.text.size() && run.text[j] != ' ' && run.text[j] != '\n') ++j;
      while (j < run.text.size() && run.text[j] == ' ') ++j;
      // Trailing spaces belong to the word, so a wrapped line starts with the next word and not
      // with a space.
      std::string word = run.text.substr(i, j - i);
      int w = Measure(word, px, b);
      Line& line = lines.back();
      // A word too wide for the limit stays whole, and the width check keeps it from leaving an
      // empty line before it. With a limit of 100, a line at 80 and a word of 30, the word starts
      // a new line.
      if (wrapWidth > 0 && line.width > 0 && line.width + w > wrapWidth) {
        lines.emplace_back();
      }
      // Fetched again because emplace_back may move the lines and leave the earlier reference
      // dangling.
      Line& target = lines.back();
      target.pieces.push_back({word, c, b, target.width, w});
      target.width += w;
      i = j;
    }
  }
  return lines;
}
}  // namespace

struct Text::Cache {
  SDL_Texture* texture = nullptr;
  SDL_Renderer* renderer = nullptr;
  int w = 0, h = 0;
  // What the texture shows.
  std::string text;
  // The visible count starts at -2 so that it differs from -1, which means everything is shown.
  int pixelSize = 0, wrapWidth = 0, visible = -2;
  bool bold = false, rich = true;
  Color color;
  std::vector<int> lineWidths;
  int lineHeight = 0;
};

Text::Text() : cache_(new Cache) {}
Text::~Text() {
  Release();
  delete cache_;
}

uint64_t Text::renderCount() { return gRenders; }

// Can be called repeatedly. Resetting the renderer and visible count makes the next Draw see a
// mismatch and build again.
void Text::Release() {
  if (cache_->texture) SDL_DestroyTexture(cache_->texture);
  cache_->texture = nullptr;
  cache_->renderer = nullptr;
  cache_->visible = -2;
  // The hook captures this object, so it must be gone before the object is destroyed.
  RenderSystem::RemoveReleaseHook(this);
}

int Text::visibleLength() const { return VisibleLength(ParseRichText(text, richText)); }

// Measured at the authored font size without wrapping, so explicit line breaks alone add height:
// two lines with a line skip of 30 give 60.
Vector2 Text::preferredSize() const {
  auto lines = LayOut(ParseRichText(text, richText), fontSize, bold, color, 0);
  TTF_Font* f = FontCache::Get(fontSize, bold);
  int lh = f ? TTF_FontLineSkip(f) : fontSize;
  int w = 0;
  for (auto& l : lines) w = std::max(w, l.width);
  return Vector2{static_cast<float>(w), static_cast<float>(lh * static_cast<int>(lines.size()))};
}

void Text::Rebuild(SDL_Renderer* renderer, int px, int wrapWidth, Color base) {
  Release();
  Cache& c = *cache_;
  // The inputs are recorded before the early returns, so a build that yields no texture isn't
  // tried again on every frame.
  c.text = text, c.pixelSize = px, c.wrapWidth = wrapWidth, c.visible = maxVisibleCharacters;
  c.bold = bold, c.rich = richText, c.color = base, c.renderer = renderer;
  c.w = c.h = 0;
  if (text.empty() || maxVisibleCharacters == 0) return;
  TTF_Font* font = FontCache::Get(px, bold);
  if (!font) return;
  // The full text is laid out even when only part of it shows, so words don't jump between lines
  // while letters appear.
  auto lines = LayOut(ParseRichText(text, richText), px, bold, base, wrapWidth);
  c.lineHeight = TTF_FontLineSkip(font);
  c.lineWidths.clear();
  int w = 1;
  // Starting from a width of 1 keeps the surface from having no size when the lines are all empty.
  for (auto& l : lines) w = std::max(w, l.width);
  int h = std::max(1, c.lineHeight * static_cast<int>(lines.size()));
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surf, nullptr, 0);
  int budget = maxVisibleCharacters < 0 ? INT32_MAX : maxVisibleCharacters;
  for (size_t li = 0; li < lines.size(); ++li) {
    c.lineWidths.push_back(lines[li].width);
    for (auto& p : lines[li].pieces) {
      if (budget <= 0) break;
      std::string shown = p.text;
      int n = Utf8Length(shown);
      // Cuts on a code point boundary: with 2 left, "hello" becomes "he" and the pieces after it
      // are left out.
      if (n > budget) shown = shown.substr(0, Utf8Prefix(shown, budget));
      budget -= std::min(n, budget);
      // Trailing spaces use up the budget but draw nothing, and a piece of spaces alone needs no
      // rendering.
      size_t end = shown.find_last_not_of(' ');
      if (end == std::string::npos) continue;
      shown.resize(end + 1);
      TTF_Font* f = FontCache::Get(px, p.bold);
      if (!f) continue;
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, shown.c_str(), ToSdl(p.color));
      if (!glyphs) continue;
      // Lines are aligned when drawn; pieces sit at their offset from the line's start, and the
      // line's offset inside the surface follows the alignment so one texture holds all lines.
      int col = static_cast<int>(alignment) % 3;
      // In a surface 200 wide, a line of 120 starts at 0, 40 or 80 for left, centre or right.
      int lineX = col == 0 ? 0 : col == 1 ? (w - lines[li].width) / 2 : w - lines[li].width;
      SDL_Rect dst{lineX + p.x, static_cast<int>(li) * c.lineHeight, glyphs->w, glyphs->h};
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(glyphs, nullptr, surf, &dst);
      SDL_FreeSurface(glyphs);
    }
  }
  c.texture = SDL_CreateTextureFromSurface(renderer, surf);
  SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  c.w = w, c.h = h;
  SDL_FreeSurface(surf);
  ++gRenders;
  // Lets the render system have the texture dropped; the next Draw then makes a new one.
  RenderSystem::AddReleaseHook(this, [this] { Release(); });
}

void Text::Draw(Painter& painter, float groupAlpha) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Color col = DrawColor(groupAlpha);
  if (col.a <= 0 || text.empty()) return;
  // Render at the screen's pixel size so text stays sharp under the canvas scale.
  float scale = std::fabs(rt->lossyScale().y);
  if (scale <= 0) return;
  // Font size 20 at scale 1.5 is rendered at 30 pixels. The wrap width below is scaled too, since
  // words are measured at this size.
  int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  Rect r = rt->rect();
  int wrapWidth = wrap ? static_cast<int>(std::floor(r.width * scale)) : 0;
  Color base{color.r * tint.r, color.g * tint.g, color.b * tint.b, 1};
  Cache& c = *cache_;
  // Opacity and position are not compared, so fading or moving a label reuses its texture.
  if (c.renderer != painter.renderer() || c.text != text || c.pixelSize != px || c.wrapWidth != wrapWidth ||
      c.visible != maxVisibleCharacters || c.bold != bold || c.rich != richText || !(c.color == base))
    Rebuild(painter.renderer(), px, wrapWidth, base);
  if (!c.texture) return;
  // Place the block inside the rectangle by the alignment (screen pixels, y up).
  Rect wr = rt->worldRect();
  // The alignment number is row * 3 + column: 5 gives column 2 (right) and row 1 (middle).
  int col3 = static_cast<int>(alignment) % 3, row3 = static_cast<int>(alignment) / 3;
  float x = col3 == 0 ? wr.x : col3 == 1 ? wr.x + (wr.width - c.w) / 2 : wr.xMax() - c.w;
  // Finds the top edge, as y points up: a block of 40 centred in a height of 100 has its top at 70
  // and its bottom at 30.
  float yTop = row3 == 0 ? wr.yMax() : row3 == 1 ? wr.y + (wr.height + c.h) / 2 : wr.y + c.h;
  // Whole pixel positions keep the glyphs from being blurred by sampling between pixels.
  x = std::round(x), yTop = std::round(yTop);
  const Vector2 p[4] = {{x, yTop - c.h}, {x + c.w, yTop - c.h}, {x + c.w, yTop}, {x, yTop}};
  // Surface rows run downwards while y points up, so the bottom corners take v = 1.
  const Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  // The colours are already in the texture, so the quad is white and carries only the opacity.
  painter.Quad(c.texture, p, uv, Color{1, 1, 1, col.a});
}

}  // namespace lumen
