#pragma once
// Builds a Detour navigation mesh from a scene's floor description with Recast: the floor
// polygons are rasterised with their area numbers, obstacles are cut out, the floor is eroded
// by the agent radius, and every polygon of the result carries its area (0-31) and the flag bit
// of that area (see nav_area_flags.h).

#include <memory>
#include <string>
#include <vector>

#include "platform/nav/nav_area_flags.h"
#include "platform/nav/nav_mesh_source.h"

class dtNavMesh;

namespace engine {

struct DetourMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;

struct BuiltNavMesh {
  DetourMeshPtr mesh;
  NavAreaFlags areas;
  int polygonCount = 0;
};

// Throws DataError naming `file` and the "navigation" field when no walkable floor remains, or
// the polygon's area when the areas need more than 16 flag bits (see nav_area_flags.h:
// `areaMasks` are the masks the game uses).
BuiltNavMesh BuildNavMesh(const NavMeshSource& source, const std::string& file,
                          const std::vector<int32_t>& areaMasks = {});

}  // namespace engine
