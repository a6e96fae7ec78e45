/*
 * Turns a window of alpha samples into closed outlines and thins them for use as colliders. Trace
 * looks at each square of four neighbouring samples, stores for each crossed grid edge which edge
 * the outline visits next, then follows those links into loops. Simplify and Clean are separate
 * steps for the caller to run afterwards, in that order, since thinning can leave points or loops
 * too small to keep.
 */
#include "platform/destructible/marching_squares.h"

#include <cmath>

namespace lumen::MarchingSquares {

std::vector<Loop> Trace(const std::function<uint8_t(int, int)>& alphaAt, int x0, int y0, int w, int h, int threshold) {
  // Samples at cell centres, padded by one empty ring: sample (i, j), i in [-1, w], j in [-1, h].
  const int sw = w + 2, sh = h + 2;
  // The zero ring stays empty for thresholds of 0 or more, which is what makes outlines close at
  // the window's border.
  std::vector<uint8_t> a(static_cast<size_t>(sw) * sh, 0);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) a[(j + 1) * sw + (i + 1)] = alphaAt(x0 + i, y0 + j);
  auto A = [&](int i, int j) -> int { return a[(j + 1) * sw + (i + 1)]; };
  auto solid = [&](int i, int j) { return A(i, j) > threshold; };

  // Edge ids: horizontal edges (i,j)-(i+1,j) first, then vertical (i,j)-(i,j+1).
  const int hCount = (sw - 1) * sh;
  auto H = [&](int i, int j) { return (j + 1) * (sw - 1) + (i + 1); };
  auto V = [&](int i, int j) { return hCount + (j + 1) * sw + (i + 1); };
  const int edgeCount = hCount + sw * (sh - 1);
  std::vector<int> next(edgeCount, -1);
  std::vector<Vector2> point(edgeCount);
  // Half a step above the threshold, so no sample equals it and a crossing lies strictly between
  // its two samples. At threshold 127, neighbours 0 and 255 cross at t = 127.5 / 255 = 0.5.
  const float thr = threshold + 0.5f;
  auto cross = [&](int i0, int j0, int i1, int j1) {
    const float a0 = static_cast<float>(A(i0, j0)), a1 = static_cast<float>(A(i1, j1));
    const float t = a1 != a0 ? (thr - a0) / (a1 - a0) : 0.5f;
    return Vector2{x0 + i0 + 0.5f + (i1 - i0) * t, y0 + j0 + 0.5f + (j1 - j0) * t};
  };

  for (int j = -1; j < h; ++j) {
    for (int i = -1; i < w; ++i) {
      // Corners counter-clockwise: bottom-left, bottom-right, top-right, top-left.
      const bool s[4] = {solid(i, j), solid(i + 1, j), solid(i + 1, j + 1), solid(i, j + 1)};
      const int mask = s[0] | s[1] << 1 | s[2] << 2 | s[3] << 3;
      if (mask == 0 || mask == 15) continue;
      // Edge k runs from corner k to corner k+1.
      const int edge[4] = {H(i, j), V(i + 1, j), H(i, j + 1), V(i, j)};
      const Vector2 pts[4] = {cross(i, j, i + 1, j), cross(i + 1, j, i + 1, j + 1), cross(i, j + 1, i + 1, j + 1),
                              cross(i, j, i, j + 1)};
      for (int k = 0; k < 4; ++k) point[edge[k]] = pts[k];
      // The outline leaves the square where solid turns empty (going counter-clockwise) and
      // enters where empty turns solid; that keeps the solid side on the left.
      auto link = [&](int from, int to) { next[edge[from]] = edge[to]; };
      // Two opposite corners are solid, so two pieces of outline pass through. A mean above the
      // threshold joins the solid corners through the middle; otherwise each is cut off alone.
      // Corners 255, 0, 255, 0 at threshold 127 sum to 510, not more than 4 * 127.5, so they stay
      // apart.
      if (mask == 5 || mask == 10) {
        const bool joined = A(i, j) + A(i + 1, j) + A(i + 1, j + 1) + A(i, j + 1) > 4 * thr;
        for (int k = 0; k < 4; ++k)
          if (s[k] && !s[(k + 1) % 4]) link(k, joined ? (k + 1) % 4 : (k + 3) % 4);
        continue;
      }
      // The remaining cases have exactly one exit and one entry. With only the bottom-left corner
      // solid, out is edge 0 and in is edge 3.
      int out = -1, in = -1;
      for (int k = 0; k < 4; ++k) {
        if (s[k] && !s[(k + 1) % 4]) out = k;
        if (!s[k] && s[(k + 1) % 4]) in = k;
      }
      link(out, in);
    }
  }

  std::vector<Loop> loops;
  std::vector<bool> seen(edgeCount, false);
  for (int e = 0; e < edgeCount; ++e) {
    if (next[e] < 0 || seen[e]) continue;
    Loop loop;
    int cur = e;
    while (cur >= 0 && !seen[cur]) {
      seen[cur] = true;
      loop.push_back(point[cur]);
      cur = next[cur];
    }
    // Keeps a walk only if it came back to its starting edge.
    if (cur == e && loop.size() >= 3) loops.push_back(std::move(loop));
  }
  return loops;
}

namespace {
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a, ap = p - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? (ap.x * ab.x + ap.y * ab.y) / len2 : 0;
  t = Mathf::Clamp01(t);
  return (p - (a + ab * t)).magnitude();
}

// Keeps the point farthest from the chord if it deviates by more than tol, then treats both sides
// alike. An index equal to the loop's size wraps to point 0, which lets Simplify reduce the
// closing half.
void Reduce(const Loop& in, size_t first, size_t last, float tol, std::vector<bool>& keep) {
  if (last <= first + 1) return;
  float best = -1;
  size_t index = first;
  for (size_t k = first + 1; k < last; ++k) {
    const float d = SegmentDistance(in[k], in[first], in[last % in.size()]);
    if (d > best) {
      best = d;
      index = k;
    }
  }
  if (best > tol) {
    keep[index] = true;
    Reduce(in, first, index, tol, keep);
    Reduce(in, index, last, tol, keep);
  }
}
}  // namespace

Loop Simplify(const Loop& loop, float tolerance) {
  const size_t n = loop.size();
  if (n < 4 || tolerance <= 0) return loop;
  // Split the loop at point 0 and the point farthest from it; reduce both halves.
  size_t far = 0;
  float best = -1;
  for (size_t k = 1; k < n; ++k) {
    const float d = (loop[k] - loop[0]).magnitude();
    if (d > best) {
      best = d;
      far = k;
    }
  }
  std::vector<bool> keep(n, false);
  keep[0] = keep[far] = true;
  Reduce(loop, 0, far, tolerance, keep);
  Reduce(loop, far, n, tolerance, keep);
  Loop out;
  for (size_t k = 0; k < n; ++k)
    if (keep[k]) out.push_back(loop[k]);
  return out;
}

// Shoelace sum: the counter-clockwise unit square gives 2.
float SignedArea2(const Loop& loop) {
  float a = 0;
  for (size_t k = 0, n = loop.size(); k < n; ++k) {
    const Vector2 p = loop[k], q = loop[(k + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

// Rewrites the loop even when it returns false. The closing pair is fixed by dropping points from
// the back, so the first point stays.
bool Clean(Loop& loop, float minSpacing) {
  Loop out;
  for (const Vector2& p : loop)
    if (out.empty() || (p - out.back()).magnitude() > minSpacing) out.push_back(p);
  while (out.size() >= 2 && (out.front() - out.back()).magnitude() <= minSpacing) out.pop_back();
  loop = std::move(out);
  return loop.size() >= 3 && std::fabs(SignedArea2(loop)) > minSpacing * minSpacing;
}

}  // namespace lumen::MarchingSquares
