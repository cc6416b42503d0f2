#pragma once
// GPU meshes for the primitive shapes of MeshRenderer and model parts: indexed, at three levels
// of detail, faces wound counter-clockwise seen from outside. Every shape is one unit mesh
// placed by an instance matrix; capsules stretch in the vertex shader by a per-instance lift.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/gfx/mesh_renderer.h"
#include "platform/render/gl.h"

namespace engine {

// Vertex layout: position (3), normal (3), uv (2), lift (1: +1 on a capsule's upper half, -1 on
// its lower half, 0 elsewhere).
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  float lift = 0.0f;
};

struct MeshGeometry {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles
};

inline constexpr int kMeshLods = 3;  // 0 coarse .. 2 fine

// CPU geometry of a unit shape: box 1×1×1, sphere radius 1, capsule of radius 1 whose halves
// move apart by the lift, cylinder and cone radius 1 height 1, plane and quad 1×1.
MeshGeometry BuildPrimitive(MeshShape shape, int lod = kMeshLods - 1);

// The local matrix that turns a unit mesh into `desc` (offset and sizes), and the capsule lift
// in unit-mesh units (0 for other shapes).
glm::mat4 PrimitiveMatrix(const MeshDesc& desc, float& lift);
// Distance from a unit mesh's centre to its farthest point (capsules before their lift).
float UnitMeshExtent(MeshShape shape);
// Shapes drawn from both sides (flat ones); the others are drawn with back faces culled.
inline bool IsTwoSided(MeshShape shape) {
  return shape == MeshShape::kPlane || shape == MeshShape::kQuad;
}

struct GpuMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ebo = 0;
  GLsizei indexCount = 0;
  int triangles = 0;
};

inline constexpr int kShapeCount = 7;

class PrimitiveMeshes {
 public:
  PrimitiveMeshes();
  ~PrimitiveMeshes();
  PrimitiveMeshes(const PrimitiveMeshes&) = delete;
  PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

  const GpuMesh& Get(MeshShape shape, int lod) const {
    return meshes_[static_cast<size_t>(shape)][static_cast<size_t>(lod)];
  }

 private:
  std::array<std::array<GpuMesh, kMeshLods>, kShapeCount> meshes_{};
};

}  // namespace engine
