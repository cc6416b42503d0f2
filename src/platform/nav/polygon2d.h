#pragma once
// Plane geometry on (x, z) points for the floor polygons of a navigation mesh.

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Positive for counter-clockwise points (x right, z up).
float SignedArea(const std::vector<glm::vec2>& points);
// No two edges cross or touch except neighbours at their shared corner.
bool IsSimple(const std::vector<glm::vec2>& points);
// Ear clipping of a simple polygon of either winding into points.size() - 2 triangles.
// Returns false when the polygon is not simple (no ear can be cut).
bool Triangulate(const std::vector<glm::vec2>& points, std::vector<std::array<int, 3>>& out);
// Distance from `p` to the polygon's area: 0 inside or on an edge.
float DistanceToPolygon(const std::vector<glm::vec2>& points, glm::vec2 p);

}  // namespace engine
