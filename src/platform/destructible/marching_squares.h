#pragma once
// Outlines of the solid part of an alpha grid, as closed loops with the solid side on the left
// (outer outlines counter-clockwise, holes clockwise), which is the side Box2D's one-sided
// chain loops collide on. Coordinates are in cells with y up; cell (x, y) spans [x, x+1].
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace lumen::MarchingSquares {

using Loop = std::vector<Vector2>;

/// Outlines the cells [x0, x0+w) × [y0, y0+h) of `alphaAt(x, y)`, treating everything outside
/// that window as empty so every loop closes inside it. Solid means alpha above `threshold`.
std::vector<Loop> Trace(const std::function<uint8_t(int x, int y)>& alphaAt, int x0, int y0, int w, int h,
                        int threshold = 127);

/// Douglas-Peucker on a closed loop: drops points nearer than `tolerance` cells to the outline.
Loop Simplify(const Loop& loop, float tolerance);

/// Drops points nearer than `minSpacing` to their predecessor (the closing pair included).
/// Returns false when what remains is not a usable loop (fewer than 3 points or no area).
bool Clean(Loop& loop, float minSpacing);

/// Twice the signed area (positive: counter-clockwise).
float SignedArea2(const Loop& loop);

}  // namespace lumen::MarchingSquares
