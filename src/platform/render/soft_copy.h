#pragma once
// A scaled, blended copy onto a software surface with exactly the pixels SDL 2's software
// renderer gives for the same SDL_RenderCopy (nearest sampling, its blend arithmetic, its
// handling of copies that leave the surface), but which skips see-through texels and copies
// opaque ones, as most game art is. SDL blends every pixel of a scaled copy in its generic
// per-pixel code, which makes most of the cost of a headless frame.
#include <SDL2/SDL.h>

namespace lumen {

/// Copies `src` of `from` scaled onto `dst` of `to` (both ARGB8888) under the clip rectangle
/// `clip`, blended (else replacing), with colour and alpha modulation `mod`, as SDL_RenderCopy
/// does with a software renderer. False, with nothing drawn, for what it does not stand in
/// for: copies not scaled, other pixel formats, scaled copies inside the surface that the clip
/// cuts, and unblended copies inside the surface (SDL's own stretch is quick).
bool SoftScaledCopy(const SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to, const SDL_Rect& dst,
                    const SDL_Rect& clip, SDL_Color mod, bool blend = true);

}  // namespace lumen
