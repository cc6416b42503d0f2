/*
 * Turns floor polygons and obstacles into a single-tile Detour mesh. Areas get their flag bits
 * first, then sizes are checked before they become integers, and the floor passes through Recast's
 * stages: heightfield, compact heightfield, regions, contours, polygons and detail mesh. Each
 * stage reads the one before it, so their order is fixed. Area numbers are shifted up by one while
 * Recast holds them and shifted back before Detour sees them. Heights are snapped to the source
 * floors at the end, and any failure leaves as a DataError.
 */
#include "platform/nav/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/data/data_error.h"
#include "platform/nav/polygon2d.h"

namespace engine {

// Defined here, where Detour is included, so users of the header need only the forward
// declaration.
void DetourMeshDeleter::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}

namespace {

// One overload per Recast type lets a single deleter serve them all, and the intermediate results
// are released when a later stage throws.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Recast's area 0 means "not walkable", so floor area n is rasterised as n + 1.
unsigned char RecastArea(int area) {
  return static_cast<unsigned char>(area + 1);
}

constexpr double kMaxCells = 4.0e7;  // about 1.3 GB of Recast spans; no game floor comes near

// Recast quantises heights to cells; every mesh vertex is put back on the exact height of the
// floor polygon under it, so agents on a floor at y = 0 stand at exactly 0.
float SnapHeight(const NavMeshSource& source, float x, float y, float z, float tolerance) {
  const glm::vec2 p(x, z);
  float best = y, bestDy = std::numeric_limits<float>::max();
  float nearest = std::numeric_limits<float>::max(), nearestY = y;
  for (const NavFloorPolygon& polygon : source.polygons) {
    const float d = DistanceToPolygon(polygon.points, p);
    if (d < nearest) nearest = d, nearestY = polygon.y;
    if (d <= tolerance && std::abs(polygon.y - y) < bestDy) {
      bestDy = std::abs(polygon.y - y);
      best = polygon.y;
    }
  }
  return bestDy < std::numeric_limits<float>::max() ? best : nearestY;
}

// Flat arrays in the layout Recast reads: three floats per vertex, three indices per triangle and
// one area per triangle.
struct FloorTriangles {
  std::vector<float> verts;  // x, y, z
  std::vector<int> tris;
  std::vector<unsigned char> areas;
};

FloorTriangles Triangles(const NavMeshSource& source, const std::string& file) {
  FloorTriangles out;
  std::vector<std::array<int, 3>> tris;
  for (size_t i = 0; i < source.polygons.size(); ++i) {
    const NavFloorPolygon& polygon = source.polygons[i];
    tris.clear();
    if (!Triangulate(polygon.points, tris)) {
      throw DataError(file, "navigation.polygons[" + std::to_string(i) + "].points",
                      "the polygon is not simple");
    }
    // Triangulate numbers corners within one polygon, so its indices are moved past the vertices
    // already stored. After a first polygon of four corners, base is 4 and triangle 0, 1, 2
    // becomes 4, 5, 6.
    const int base = static_cast<int>(out.verts.size() / 3);
    // The outline's second coordinate is world z; the height comes from the polygon.
    for (const glm::vec2& p : polygon.points)
      out.verts.insert(out.verts.end(), {p.x, polygon.y, p.y});
    for (const auto& t : tris) {
      out.tris.insert(out.tris.end(), {base + t[0], base + t[1], base + t[2]});
      out.areas.push_back(RecastArea(polygon.area));
    }
  }
  return out;
}

std::vector<float> Outline3d(const std::vector<glm::vec2>& points, float y) {
  std::vector<float> verts;
  verts.reserve(points.size() * 3);
  for (const glm::vec2& p : points) verts.insert(verts.end(), {p.x, y, p.y});
  return verts;
}

}  // namespace

BuiltNavMesh BuildNavMesh(const NavMeshSource& source, const std::string& file,
                          const std::vector<int32_t>& areaMasks) {
  const auto fail = [&](const std::string& problem) -> DataError {
    return DataError(file, "navigation", problem);
  };
  BuiltNavMesh built;
  std::vector<int> areas;
  areas.reserve(source.polygons.size());
  for (const NavFloorPolygon& p : source.polygons) areas.push_back(p.area);
  if (const int misfit = built.areas.Assign(areas, areaMasks); misfit >= 0) {
    // Assign returns an area number, so the first polygon using it is looked up to name the field
    // in the error.
    const size_t i = std::find(areas.begin(), areas.end(), misfit) - areas.begin();
    throw DataError(file, "navigation.polygons[" + std::to_string(i) + "].area",
                    "area " + std::to_string(misfit) +
                        " is one area too many: a mesh tells at most 16 areas apart, more only "
                        "where every area mask the game uses takes or leaves some together");
  }
  const FloorTriangles floor = Triangles(source, file);

  // Recast counts heights in 8-bit cells and grids in ints: keep every size within them.
  const auto cells = [&](float size, float cell, const char* field, double most) {
    const double n = double(size) / cell;
    // Written as a negated test so that NaN is refused as well. A height of 2 with 0.1 cells
    // counts as 20 and passes the limit of 250.
    if (!(n <= most)) throw DataError(file, field, "too large for the cell size");
    return n;
  };
  const float cellHeight = source.cellSize * 0.5f;
  cells(source.agentHeight, cellHeight, "navigation.agentHeight", 250);
  cells(source.agentClimb, cellHeight, "navigation.agentClimb", 250);
  cells(source.agentRadius, source.cellSize, "navigation.agentRadius", 250);

  rcConfig cfg{};
  cfg.cs = source.cellSize;
  cfg.ch = cellHeight;
  cfg.walkableSlopeAngle = 45.0f;
  // Height and radius round up and climb rounds down, so quantising never makes the agent smaller
  // or a better climber. With 0.25 cells, 0.125 high, a radius of 0.6 is 2.4 cells and becomes 3,
  // while a climb of 0.3 is also 2.4 and becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(source.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(source.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(source.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 4;  // keeps narrow doorways; isolated specks are eroded anyway
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = 1000.0f;  // flat floors need no height samples inside polygons
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(floor.verts.data(), static_cast<int>(floor.verts.size() / 3), cfg.bmin, cfg.bmax);
  // Two spare cells on each side keep the floor's edge off the grid border. The vertical margin
  // gives depth to a flat floor, whose own bounds have none.
  const float pad = 2.0f * cfg.cs;
  cfg.bmin[0] -= pad, cfg.bmin[2] -= pad, cfg.bmin[1] -= 1.0f;
  cfg.bmax[0] += pad, cfg.bmax[2] += pad, cfg.bmax[1] += source.agentHeight + 1.0f;
  const double spanX = cells(cfg.bmax[0] - cfg.bmin[0], cfg.cs, "navigation.cellSize", 1e6);
  const double spanZ = cells(cfg.bmax[2] - cfg.bmin[2], cfg.cs, "navigation.cellSize", 1e6);
  // Each side may pass its own limit while the product does not: 10,000 by 10,000 cells is 1e8,
  // above 4e7. The product is taken in double, so it cannot overflow an int.
  if (spanX * spanZ > kMaxCells) {
    throw DataError(file, "navigation.cellSize", "the floor spans too many cells for this size");
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  // Logging and timers are off, so failures show only in the return values checked below.
  rcContext ctx(false);
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    throw fail("out of memory for the heightfield");
  }
  if (!rcRasterizeTriangles(&ctx, floor.verts.data(), static_cast<int>(floor.verts.size() / 3),
                            floor.tris.data(), floor.areas.data(),
                            static_cast<int>(floor.areas.size()), *solid, cfg.walkableClimb)) {
    throw fail("could not rasterise the floor");
  }
  // Drops walkable spans without enough headroom beneath the span above them.
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    throw fail("could not build the compact heightfield");
  }
  // The compact form replaces the solid one, so its memory goes back before the later stages
  // allocate theirs.
  solid.reset();
  // Rasterising merges overlapping floors to the higher area; painting them again in file order
  // lets a later polygon (a doorway laid over two rooms) win where floors overlap.
  for (const NavFloorPolygon& polygon : source.polygons) {
    const std::vector<float> outline = Outline3d(polygon.points, polygon.y);
    // The height band limits the paint to this storey: with a climb of 0.4, a floor at 0 paints
    // from -0.4 to 0.4 and leaves one at 3 alone.
    rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(polygon.points.size()),
                         polygon.y - source.agentClimb, polygon.y + source.agentClimb,
                         RecastArea(polygon.area), *chf);
  }
  // Recast tests cell centres with a crossing-number test, which holds for concave outlines too.
  for (const NavObstacle& obstacle : source.obstacles) {
    // The outline's height does not matter here, because the range passed below spans the whole
    // grid; an obstacle therefore cuts through all storeys at its place.
    const std::vector<float> outline = Outline3d(obstacle.points, 0.0f);
    rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(obstacle.points.size()),
                         cfg.bmin[1], cfg.bmax[1], RC_NULL_AREA, *chf);
  }
  // Erosion has to follow the obstacle cuts so that the radius is kept from obstacles as well as
  // outer edges. The regions are then grown from the distance field of what is left.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    throw fail("could not partition the floor");
  }
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    throw fail("could not trace the floor outlines");
  }
  RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
    throw fail("could not build the polygon mesh");
  }
  RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh)) {
    throw fail("could not build the detail mesh");
  }
  // An empty result is not a failure to Recast, so it needs its own test. A corridor 0.8 wide, for
  // instance, vanishes with a radius of 0.5.
  if (pmesh->npolys == 0) {
    throw fail("no walkable floor remains once agentRadius is kept from the walls");
  }
  for (int i = 0; i < pmesh->npolys; ++i) {
    // Takes back the offset from RecastArea, so that both FlagOf and Detour get the source's area
    // number.
    const int area = pmesh->areas[i] - 1;
    pmesh->areas[i] = static_cast<unsigned char>(area);
    pmesh->flags[i] = built.areas.FlagOf(area);
  }
  // Wider than the 1.3 cells by which simplified outlines may stray, so a vertex just off its
  // floor still finds it.
  const float tolerance = 2.0f * cfg.cs;
  for (int i = 0; i < dmesh->nverts; ++i) {
    float* v = &dmesh->verts[i * 3];
    v[1] = SnapHeight(source, v[0], v[1], v[2], tolerance);
  }

  dtNavMeshCreateParams params{};
  // These vertices are still in whole cells, which Detour converts with bmin, cs and ch below.
  // They can take exact heights only once the tile exists, unlike the detail vertices, which are
  // already world floats.
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = source.agentHeight;
  params.walkableRadius = source.agentRadius;
  params.walkableClimb = source.agentClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    throw fail("the floor makes too large a mesh for one tile");
  }
  built.mesh.reset(dtAllocNavMesh());
  // DT_TILE_FREE_DATA makes the mesh own the data once init succeeds. On either failure the buffer
  // still belongs to this function and must be freed here.
  if (!built.mesh || dtStatusFailed(built.mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    throw fail("could not create the navigation mesh");
  }
  // Polygon corners were quantised by Recast; put them on their floor heights as well.
  const dtNavMesh& mesh = *built.mesh;
  // A mesh initialised from one block of data keeps it as tile 0. The heights are changed inside
  // that block, so StoreCachedNavMesh saves them already snapped and a cached mesh needs no second
  // pass.
  const dtMeshTile* tile = mesh.getTile(0);
  for (int i = 0; i < tile->header->vertCount; ++i) {
    float* v = &tile->verts[i * 3];
    v[1] = SnapHeight(source, v[0], v[1], v[2], tolerance);
  }
  built.polygonCount = pmesh->npolys;
  return built;
}

}  // namespace engine
