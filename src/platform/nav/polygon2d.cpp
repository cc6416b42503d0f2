/*
 * Exact-comparison plane geometry on corner lists whose last point joins back to the first. The
 * sign of Cross drives both the edge-crossing test behind IsSimple and the ear test in
 * Triangulate, which first uses SignedArea to bring its corners into counter-clockwise order.
 * Nothing is kept between calls.
 */
#include "platform/nav/polygon2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b, positive when b lies left of the line from o to a:
// (0,0), (1,0), (0,1) gives 1.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Tests only the segment's bounding box, so p must already be known to lie on the line through a
// and b.
bool OnSegment(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool SegmentsTouch(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
    return true;
  }
  return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) ||
         (d3 == 0 && OnSegment(a, b, c)) || (d4 == 0 && OnSegment(a, b, d));
}

bool InsideTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 p) {
  // Counter-clockwise triangle; points on its edges count as inside so no ear swallows a corner.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

float SegmentDistance(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping keeps the nearest point between the ends; a zero-length segment uses t = 0, which
  // avoids dividing by zero and measures to a.
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(a + ab * t - p);
}

}  // namespace

float SignedArea(const std::vector<glm::vec2>& points) {
  float twice = 0;
  for (size_t i = 0, n = points.size(); i < n; ++i) {
    const glm::vec2 a = points[i], b = points[(i + 1) % n];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice * 0.5f;
}

bool IsSimple(const std::vector<glm::vec2>& points) {
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      // Adjacent edges share a corner and would count as touching, so they are only checked for a
      // zero-length edge.
      const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
      if (neighbours) {
        if (points[i] == points[j]) return false;
        continue;
      }
      if (SegmentsTouch(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) {
        return false;
      }
    }
  }
  return true;
}

bool Triangulate(const std::vector<glm::vec2>& points, std::vector<std::array<int, 3>>& out) {
  const int n = static_cast<int>(points.size());
  if (n < 3) return false;
  std::vector<int> ring(n);
  for (int i = 0; i < n; ++i) ring[i] = i;
  // Only the indices are reversed, so triangles still refer to the caller's points and come out
  // counter-clockwise for either winding.
  if (SignedArea(points) < 0) std::reverse(ring.begin(), ring.end());
  while (ring.size() > 3) {
    const int m = static_cast<int>(ring.size());
    bool cut = false;
    for (int i = 0; i < m && !cut; ++i) {
      const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
      const glm::vec2 a = points[ia], b = points[ib], c = points[ic];
      if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (int k = 0; k < m && empty; ++k) {
        const int v = ring[k];
        if (v == ia || v == ib || v == ic) continue;
        if (InsideTriangle(a, b, c, points[v])) empty = false;
      }
      if (!empty) continue;
      out.push_back({ia, ib, ic});
      ring.erase(ring.begin() + i);
      cut = true;
    }
    // A full pass without an ear would repeat forever; triangles cut so far stay in out.
    if (!cut) return false;
  }
  out.push_back({ring[0], ring[1], ring[2]});
  return true;
}

float DistanceToPolygon(const std::vector<glm::vec2>& points, glm::vec2 p) {
  bool inside = false;
  float nearest = std::numeric_limits<float>::max();
  for (size_t i = 0, n = points.size(), j = n - 1; i < n; j = i++) {
    const glm::vec2 a = points[i], b = points[j];
    // Even-odd count of edges crossed by a ray toward +x. The uneven comparison skips horizontal
    // edges, so the division is never by zero, and counts a corner at p's height once where the
    // outline passes through it. For a square from (0,0) to (2,2) and p (1,1), only the edge at x
    // = 2 toggles.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
    nearest = std::min(nearest, SegmentDistance(a, b, p));
  }
  return inside ? 0.0f : nearest;
}

}  // namespace engine
