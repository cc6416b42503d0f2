#pragma once
// The walkable floor of a scene as its data file describes it: flat polygons on the x-z plane,
// each at a height and with an area number, minus obstacle polygons. The navigation mesh is
// built from this (see nav_mesh_builder.h).

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kNavAreaCount = 32;  // area numbers 0-31, one bit each in an area mask

struct NavFloorPolygon {
  int area = 0;                   // 0-31
  float y = 0.0f;                 // height of the flat floor piece
  std::vector<glm::vec2> points;  // (x, z), a simple polygon of either winding
};

struct NavObstacle {
  std::vector<glm::vec2> points;  // (x, z), a simple polygon cut out of every floor it covers
};

struct NavMeshSource {
  float cellSize = 0.2f;     // voxel size on x and z, world units
  float agentRadius = 0.4f;  // the mesh keeps this far from walls and obstacles
  float agentHeight = 2.0f;  // clearance needed under an overlapping floor
  float agentClimb = 0.4f;   // height step an agent may walk up between floor pieces
  std::vector<NavFloorPolygon> polygons;
  std::vector<NavObstacle> obstacles;
};

// Reads a scene file's "navigation" section. Throws DataError naming `file` and the field
// (for example "navigation.polygons[2].points[1]").
NavMeshSource ParseNavMeshSource(const nlohmann::json& section, const std::string& file);

}  // namespace engine
