#pragma once
// GPU meshes for the primitive shapes of MeshRenderer. Most shapes are one unit mesh scaled by
// the object matrix; capsules depend on the ratio of radius to height and are cached per pair.

#include <glm/glm.hpp>
#include <map>
#include <utility>
#include <vector>

#include "platform/gfx/mesh_renderer.h"
#include "platform/render/gl.h"

namespace engine {

struct GpuMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLsizei vertexCount = 0;  // drawn as GL_TRIANGLES
};

// Vertex layout: position (3), normal (3), uv (2).
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// CPU geometry of a unit shape (box 1x1x1, sphere radius 1, cylinder/cone radius 1 height 1,
// plane and quad 1x1), or a capsule of the given radius and total height.
std::vector<MeshVertex> BuildPrimitive(MeshShape shape, float radius = 0.5f, float height = 2.0f);

class PrimitiveMeshes {
 public:
  PrimitiveMeshes() = default;
  ~PrimitiveMeshes();
  PrimitiveMeshes(const PrimitiveMeshes&) = delete;
  PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

  // The mesh and the local matrix that places it as `desc` says.
  const GpuMesh& Get(const MeshDesc& desc, glm::mat4& localMatrix);
  // A unit quad on the x-y plane, for billboards and blob shadows.
  const GpuMesh& Quad();

 private:
  GpuMesh Upload(const std::vector<MeshVertex>& vertices);
  std::map<int, GpuMesh> unit_;
  std::map<std::pair<float, float>, GpuMesh> capsules_;
};

}  // namespace engine
