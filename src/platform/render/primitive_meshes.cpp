#include "platform/render/primitive_meshes.h"
#include "platform/render/vertex_layout.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// Tessellation of the round shapes. Triangle count is most of a frame's cost on software
// rasterisers: 16 x 8 keeps a 40-unit arena under 10 ms a frame at 1280x720 on Mesa's
// llvmpipe (24 x 12 took about 14), and the toon bands hide the coarser facets.
constexpr int kSegments = 16;  // around the vertical axis
constexpr int kRings = 8;      // pole to pole for spheres

void Tri(std::vector<MeshVertex>& out, const MeshVertex& a, const MeshVertex& b,
         const MeshVertex& c) {
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
}

void Box(std::vector<MeshVertex>& out) {
  const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // Two axes spanning the face (faces are drawn without back-face culling).
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    auto corner = [&](float a, float b) {
      return MeshVertex{0.5f * n + (a - 0.5f) * u + (b - 0.5f) * v, n, {a, b}};
    };
    MeshVertex c00 = corner(0, 0), c10 = corner(1, 0), c11 = corner(1, 1), c01 = corner(0, 1);
    Tri(out, c00, c10, c11);
    Tri(out, c00, c11, c01);
  }
}

// A sphere of radius r whose upper half is raised by `lift` and lower half lowered by it
// (a capsule when lift > 0).
void Sphere(std::vector<MeshVertex>& out, float r, float lift) {
  auto vertex = [&](int ring, int seg, bool upper) {
    const float phi = glm::pi<float>() * static_cast<float>(ring) / kRings;
    const float theta = glm::two_pi<float>() * static_cast<float>(seg) / kSegments;
    const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi),
                      std::sin(phi) * std::sin(theta));
    glm::vec3 p = n * r;
    p.y += upper ? lift : -lift;
    return MeshVertex{
        p, n, {static_cast<float>(seg) / kSegments, static_cast<float>(ring) / kRings}};
  };
  for (int ring = 0; ring < kRings; ++ring) {
    for (int seg = 0; seg < kSegments; ++seg) {
      // Bands of the upper half move up, those of the lower half down.
      const bool upper = ring < kRings / 2;
      MeshVertex a = vertex(ring, seg, upper), b = vertex(ring, seg + 1, upper);
      MeshVertex c = vertex(ring + 1, seg + 1, upper), d = vertex(ring + 1, seg, upper);
      Tri(out, a, b, c);
      Tri(out, a, c, d);
    }
  }
  if (lift > 0.0f) {
    // Straight side between the two hemispheres.
    for (int seg = 0; seg < kSegments; ++seg) {
      const float t0 = glm::two_pi<float>() * static_cast<float>(seg) / kSegments;
      const float t1 = glm::two_pi<float>() * static_cast<float>(seg + 1) / kSegments;
      const glm::vec3 n0(std::cos(t0), 0, std::sin(t0)), n1(std::cos(t1), 0, std::sin(t1));
      MeshVertex a{n0 * r + glm::vec3(0, lift, 0), n0, {0, 0}};
      MeshVertex b{n1 * r + glm::vec3(0, lift, 0), n1, {1, 0}};
      MeshVertex c{n1 * r - glm::vec3(0, lift, 0), n1, {1, 1}};
      MeshVertex d{n0 * r - glm::vec3(0, lift, 0), n0, {0, 1}};
      Tri(out, a, b, c);
      Tri(out, a, c, d);
    }
  }
}

// Cylinder (topRadius 1) or cone (topRadius 0) of radius 1 and height 1 centred on the origin.
void Lathe(std::vector<MeshVertex>& out, float topRadius) {
  const float slope = 1.0f - topRadius;  // radial change per unit height
  for (int seg = 0; seg < kSegments; ++seg) {
    const float t0 = glm::two_pi<float>() * static_cast<float>(seg) / kSegments;
    const float t1 = glm::two_pi<float>() * static_cast<float>(seg + 1) / kSegments;
    const glm::vec3 r0(std::cos(t0), 0, std::sin(t0)), r1(std::cos(t1), 0, std::sin(t1));
    const glm::vec3 n0 = glm::normalize(r0 + glm::vec3(0, slope, 0));
    const glm::vec3 n1 = glm::normalize(r1 + glm::vec3(0, slope, 0));
    const glm::vec3 up(0, 0.5f, 0);
    MeshVertex a{r0 * topRadius + up, n0, {0, 0}}, b{r1 * topRadius + up, n1, {1, 0}};
    MeshVertex c{r1 - up, n1, {1, 1}}, d{r0 - up, n0, {0, 1}};
    Tri(out, a, c, b);
    Tri(out, a, d, c);
    MeshVertex bc{-up, {0, -1, 0}, {0.5f, 0.5f}};
    MeshVertex b0{r0 - up, {0, -1, 0}, {0, 0}}, b1{r1 - up, {0, -1, 0}, {1, 0}};
    Tri(out, bc, b0, b1);
    if (topRadius > 0.0f) {
      MeshVertex tc{up, {0, 1, 0}, {0.5f, 0.5f}};
      MeshVertex u0{r0 + up, {0, 1, 0}, {0, 0}}, u1{r1 + up, {0, 1, 0}, {1, 0}};
      Tri(out, tc, u1, u0);
    }
  }
}

}  // namespace

std::vector<MeshVertex> BuildPrimitive(MeshShape shape, float radius, float height) {
  std::vector<MeshVertex> out;
  switch (shape) {
    case MeshShape::kBox:
      Box(out);
      break;
    case MeshShape::kSphere:
      Sphere(out, 1.0f, 0.0f);
      break;
    case MeshShape::kCapsule: {
      const float r = std::max(radius, 1e-3f);
      Sphere(out, r, std::max(0.0f, height * 0.5f - r));
      break;
    }
    case MeshShape::kCylinder:
      Lathe(out, 1.0f);
      break;
    case MeshShape::kCone:
      Lathe(out, 0.0f);
      break;
    case MeshShape::kPlane: {
      const glm::vec3 n(0, 1, 0);
      MeshVertex a{{-0.5f, 0, -0.5f}, n, {0, 0}}, b{{0.5f, 0, -0.5f}, n, {1, 0}};
      MeshVertex c{{0.5f, 0, 0.5f}, n, {1, 1}}, d{{-0.5f, 0, 0.5f}, n, {0, 1}};
      Tri(out, a, c, b);
      Tri(out, a, d, c);
      break;
    }
    case MeshShape::kQuad: {
      const glm::vec3 n(0, 0, -1);
      MeshVertex a{{-0.5f, -0.5f, 0}, n, {0, 0}}, b{{0.5f, -0.5f, 0}, n, {1, 0}};
      MeshVertex c{{0.5f, 0.5f, 0}, n, {1, 1}}, d{{-0.5f, 0.5f, 0}, n, {0, 1}};
      Tri(out, a, c, b);
      Tri(out, a, d, c);
      break;
    }
  }
  return out;
}

PrimitiveMeshes::~PrimitiveMeshes() {
  auto release = [](GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteVertexArrays(1, &m.vao);
  };
  for (auto& [key, mesh] : unit_) release(mesh);
  for (auto& [key, mesh] : capsules_) release(mesh);
}

GpuMesh PrimitiveMeshes::Upload(const std::vector<MeshVertex>& vertices) {
  GpuMesh mesh;
  static_assert(sizeof(MeshVertex) == 8 * sizeof(float), "MeshVertex is packed floats");
  CreateFloatVertexArray(mesh.vao, mesh.vbo, {3, 3, 2});  // position, normal, uv
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  mesh.vertexCount = static_cast<GLsizei>(vertices.size());
  return mesh;
}

const GpuMesh& PrimitiveMeshes::Quad() {
  auto it = unit_.find(static_cast<int>(MeshShape::kQuad));
  if (it == unit_.end()) {
    it = unit_.emplace(static_cast<int>(MeshShape::kQuad), Upload(BuildPrimitive(MeshShape::kQuad)))
             .first;
  }
  return it->second;
}

const GpuMesh& PrimitiveMeshes::Get(const MeshDesc& desc, glm::mat4& localMatrix) {
  localMatrix = glm::translate(glm::mat4(1.0f), desc.offset);
  if (desc.shape == MeshShape::kCapsule) {
    const auto key = std::make_pair(desc.radius, desc.height);
    auto it = capsules_.find(key);
    if (it == capsules_.end()) {
      it = capsules_
               .emplace(key, Upload(BuildPrimitive(MeshShape::kCapsule, desc.radius, desc.height)))
               .first;
    }
    return it->second;
  }
  glm::vec3 scale(1.0f);
  switch (desc.shape) {
    case MeshShape::kBox:
    case MeshShape::kPlane:
      scale = desc.size;
      break;
    case MeshShape::kQuad:
      scale = glm::vec3(desc.size.x, desc.size.y, 1.0f);
      break;
    case MeshShape::kSphere:
      scale = glm::vec3(desc.radius);
      break;
    default:  // cylinder, cone
      scale = glm::vec3(desc.radius, desc.height, desc.radius);
      break;
  }
  localMatrix = glm::scale(localMatrix, scale);
  const int key = static_cast<int>(desc.shape);
  auto it = unit_.find(key);
  if (it == unit_.end()) it = unit_.emplace(key, Upload(BuildPrimitive(desc.shape))).first;
  return it->second;
}

}  // namespace engine
