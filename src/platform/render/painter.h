#pragma once
// Batches textured and plain triangles for SDL_RenderGeometry. Points are screen pixels, y up
// (see Screen); the painter flips them for SDL. Lives for one frame's drawing; main thread.
// Between BeginSignature and EndSignature it draws nothing and instead sums up what it was
// asked to draw, so a caller can tell whether a drawable would draw the same as last frame.
#include <SDL2/SDL.h>

#include <cstdint>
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
  /// `opaque`: every texel under the uvs has full alpha, so an upright copy needs no blending.
  /// `pixels`: the texture's pixels, where the caller has them (atlas pages), for scaled
  /// copies onto a software target (SoftScaledCopy).
  void Quad(SDL_Texture* texture, const Vector2 p[4], const Vector2 uv[4], Color c, bool opaque = false,
            const SDL_Surface* pixels = nullptr);
  void Quad(SDL_Texture* texture, const Vector2 p[4], const Vector2 uv[4], const Color c[4], bool opaque = false,
            const SDL_Surface* pixels = nullptr);
  /// A plain rectangle (axis-aligned, y up).
  void FillRect(Rect r, Color c);
  /// A filled convex polygon (fan from the first point), optionally textured.
  void Fan(SDL_Texture* texture, const std::vector<Vector2>& p, const std::vector<Vector2>& uv, Color c);
  /// Outline of a closed polygon, `width` pixels.
  void Outline(const std::vector<Vector2>& p, float width, Color c);
  /// Limits drawing to `r` (y up); none when null.
  void SetClip(const Rect* r);
  void Flush();

  /// From here on nothing is drawn; calls only add to a signature of what would be drawn.
  void BeginSignature();
  /// The signature since BeginSignature; drawing resumes.
  uint64_t EndSignature();
  bool signing() const { return signing_; }
  /// Adds the version of a texture whose pixels change under the same handle (pictures) to
  /// the signature.
  void NoteContent(const SDL_Texture* texture, uint64_t version);

  /// The surface the software renderer draws into now (the headless screen), which scaled
  /// copies may then write themselves; null while drawing into a texture or a window.
  void SetSoftwareTarget(SDL_Surface* surface);
  SDL_Surface* softwareTarget() const { return softwareTarget_; }

  SDL_Renderer* renderer() const { return renderer_; }
  int targetHeight() const { return height_; }
  int drawCalls() const { return drawCalls_; }

 private:
  SDL_Vertex V(Vector2 p, Vector2 uv, Color c) const;
  bool DirectRect(SDL_Texture* texture, const Vector2 p[4], const Vector2 uv[4], Color c, bool opaque,
                  const SDL_Surface* pixels);
  void Mix(const void* data, size_t bytes);
  void Use(SDL_Texture* t);
  SDL_Renderer* renderer_;
  int height_;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
  bool signing_ = false;
  SDL_Surface* softwareTarget_ = nullptr;
  SDL_Rect clip_{};
  bool clipped_ = false;
  uint64_t signature_ = 0;
};

/// Byte colour from a 0..1 colour.
SDL_Color ToSdl(Color c);

}  // namespace lumen
