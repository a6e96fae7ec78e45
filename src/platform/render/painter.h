#pragma once
// Batches textured and plain triangles for SDL_RenderGeometry. Points are screen pixels, y up
// (see Screen); the painter flips them for SDL. Lives for one frame's drawing; main thread.
#include <SDL2/SDL.h>

#include <vector>

#include "platform/core/math.h"

namespace lumen {

class Painter {
 public:
  Painter(SDL_Renderer* renderer, int targetHeight) : renderer_(renderer), height_(targetHeight) {}
  ~Painter() { Flush(); }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  /// A quad with corners bottom-left, bottom-right, top-right, top-left; uvs in the same order.
  void Quad(SDL_Texture* texture, const Vector2 p[4], const Vector2 uv[4], Color c);
  void Quad(SDL_Texture* texture, const Vector2 p[4], const Vector2 uv[4], const Color c[4]);
  /// A plain rectangle (axis-aligned, y up).
  void FillRect(Rect r, Color c);
  /// A filled convex polygon (fan from the first point), optionally textured.
  void Fan(SDL_Texture* texture, const std::vector<Vector2>& p, const std::vector<Vector2>& uv, Color c);
  /// Outline of a closed polygon, `width` pixels.
  void Outline(const std::vector<Vector2>& p, float width, Color c);
  /// Limits drawing to `r` (y up); none when null.
  void SetClip(const Rect* r);
  void Flush();

  SDL_Renderer* renderer() const { return renderer_; }
  int targetHeight() const { return height_; }
  int drawCalls() const { return drawCalls_; }

 private:
  SDL_Vertex V(Vector2 p, Vector2 uv, Color c) const;
  bool DirectRect(SDL_Texture* texture, const Vector2 p[4], const Vector2 uv[4], Color c);
  void Use(SDL_Texture* t);
  SDL_Renderer* renderer_;
  int height_;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
};

/// Byte colour from a 0..1 colour.
SDL_Color ToSdl(Color c);

}  // namespace lumen
