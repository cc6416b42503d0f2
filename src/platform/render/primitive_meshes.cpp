/*
 * Generates the unit shapes that models are drawn from, uploads them per level of detail, and
 * supplies the matrix that sizes them. BuildPrimitive has a shape function fill a Builder with
 * vertices and indices; the PrimitiveMeshes constructor runs it over the shapes and levels and
 * keeps the GL objects until its destructor. Geometry and matrix belong together: real sizes enter
 * only in PrimitiveMatrix, so a change to a unit shape's extent has to be matched there and in
 * UnitMeshExtent.
 */
#include "platform/render/primitive_meshes.h"

#include <cmath>
#include <cstddef>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// Tessellation of the round shapes per level of detail. Triangles are most of a frame's cost
// on software rasterisers, so small parts take the coarse meshes and the toon bands hide the
// facets.
constexpr int kSegments[kMeshLods] = {6, 10, 16};  // around the vertical axis
constexpr int kRings[kMeshLods] = {4, 6, 8};       // pole to pole (even: capsules split there)

// Indices are 16 bit, which leaves ample room: the largest mesh here, a capsule at level 2, has 17
// * 10 = 170 vertices.
struct Builder {
  MeshGeometry g;
  uint16_t Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv, float lift = 0.0f) {
    g.vertices.push_back({p, n, uv, lift});
    return static_cast<uint16_t>(g.vertices.size() - 1);
  }
  // One triangle, wound so that it faces along its vertices' normals.
  void Tri(uint16_t a, uint16_t b, uint16_t c) {
    const MeshVertex &va = g.vertices[a], &vb = g.vertices[b], &vc = g.vertices[c];
    const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // Callers may pass the corners in either order, as a face turned against the summed normals
    // gets two of them swapped. A triangle without area gives 0 and keeps its order.
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
    g.indices.insert(g.indices.end(), {a, b, c});
  }
  // The corners must go round the outline, as the split runs from a to c.
  void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
};

void Box(Builder& out) {
  const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // u is an axis within the face and v completes it: for the top face u is (1, 0, 0) and v is
    // (0, 0, -1), so corner(0, 0) lands at (-0.5, 0.5, 0.5). Each face has its own four vertices,
    // which keeps the edges hard.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    auto corner = [&](float a, float b) {
      return out.Add(0.5f * n + (a - 0.5f) * u + (b - 0.5f) * v, n, {a, b});
    };
    out.Quad(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
  }
}

// A unit sphere; with `capsule` the upper half carries lift +1 and the lower -1, the equator is
// doubled and a straight band joins the halves.
void Sphere(Builder& out, int lod, bool capsule) {
  const int segs = kSegments[lod], rings = kRings[lod];
  auto ringVertices = [&](int ring, float lift) {
    const float phi = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
    std::vector<uint16_t> ids;
    // One vertex more than there are segments: the first and last share a place but have u of 0
    // and 1, so the texture does not run backwards across the seam.
    for (int seg = 0; seg <= segs; ++seg) {
      const float theta = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segs);
      const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi),
                        std::sin(phi) * std::sin(theta));
      ids.push_back(out.Add(n, n,
                            {static_cast<float>(seg) / static_cast<float>(segs),
                             static_cast<float>(ring) / static_cast<float>(rings)},
                            lift));
    }
    return ids;
  };
  // With an odd ring count no ring would lie at y = 0: 5 / 2 gives ring 2, at 72 degrees from the
  // pole.
  const int equator = rings / 2;
  std::vector<uint16_t> previous;
  for (int ring = 0; ring <= rings; ++ring) {
    const float lift = !capsule ? 0.0f : (ring < equator ? 1.0f : (ring > equator ? -1.0f : 1.0f));
    std::vector<uint16_t> current = ringVertices(ring, lift);
    if (capsule && ring == equator) {
      // Close the upper half at the equator, then start the lower half from a copy of it.
      for (int seg = 0; seg < segs; ++seg) {
        out.Quad(previous[seg], previous[seg + 1], current[seg + 1], current[seg]);
      }
      std::vector<uint16_t> lower = ringVertices(ring, -1.0f);
      for (int seg = 0; seg < segs; ++seg) {
        // Both rings still coincide, so these triangles have no area and Tri cannot correct them.
        // The order written here is what makes the band face outwards once the lift pulls the
        // halves apart.
        out.Quad(current[seg], current[seg + 1], lower[seg + 1], lower[seg]);  // the band
      }
      previous = std::move(lower);
      continue;
    }
    if (ring > 0) {
      for (int seg = 0; seg < segs; ++seg) {
        if (ring == 1) {
          out.Tri(previous[seg], current[seg + 1], current[seg]);  // fan at the top pole
        } else if (ring == rings) {
          out.Tri(previous[seg], previous[seg + 1], current[seg]);  // fan at the bottom pole
        } else {
          out.Quad(previous[seg], previous[seg + 1], current[seg + 1], current[seg]);
        }
      }
    }
    previous = std::move(current);
  }
}

// Cylinder (topRadius 1) or cone (topRadius 0) of radius 1 and height 1 centred on the origin.
void Lathe(Builder& out, int lod, float topRadius) {
  const int segs = kSegments[lod];
  // A cone's side drops as far as it widens, so its normals tilt up by 45 degrees (slope 1); a
  // cylinder's stay level (slope 0).
  const float slope = 1.0f - topRadius;  // radial change per unit height
  const glm::vec3 up(0, 0.5f, 0);
  const uint16_t bottomCentre = out.Add(-up, {0, -1, 0}, {0.5f, 0.5f});
  const uint16_t topCentre = topRadius > 0.0f ? out.Add(up, {0, 1, 0}, {0.5f, 0.5f}) : 0;
  for (int seg = 0; seg < segs; ++seg) {
    const float t0 = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segs);
    const float t1 = glm::two_pi<float>() * static_cast<float>(seg + 1) / static_cast<float>(segs);
    const glm::vec3 r0(std::cos(t0), 0, std::sin(t0)), r1(std::cos(t1), 0, std::sin(t1));
    const glm::vec3 n0 = glm::normalize(r0 + glm::vec3(0, slope, 0));
    const glm::vec3 n1 = glm::normalize(r1 + glm::vec3(0, slope, 0));
    const float u0 = static_cast<float>(seg) / static_cast<float>(segs);
    const float u1 = static_cast<float>(seg + 1) / static_cast<float>(segs);
    if (topRadius > 0.0f) {
      out.Quad(out.Add(r0 * topRadius + up, n0, {u0, 0}), out.Add(r1 * topRadius + up, n1, {u1, 0}),
               out.Add(r1 - up, n1, {u1, 1}), out.Add(r0 - up, n0, {u0, 1}));
      out.Tri(topCentre, out.Add(r0 + up, {0, 1, 0}, {u0, 0}),
              out.Add(r1 + up, {0, 1, 0}, {u1, 0}));
    } else {
      // Each segment gets its own tip vertex, with the normal halfway between its two sides; a
      // shared tip would have one normal for the whole cone.
      const glm::vec3 tipNormal = glm::normalize(n0 + n1);
      out.Tri(out.Add(up, tipNormal, {0.5f * (u0 + u1), 0}), out.Add(r1 - up, n1, {u1, 1}),
              out.Add(r0 - up, n0, {u0, 1}));
    }
    out.Tri(bottomCentre, out.Add(r0 - up, {0, -1, 0}, {u0, 0}),
            out.Add(r1 - up, {0, -1, 0}, {u1, 0}));
  }
}

void Flat(Builder& out, bool plane) {
  const glm::vec3 n = plane ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1);
  auto corner = [&](float a, float b) {
    const glm::vec3 p = plane ? glm::vec3(a - 0.5f, 0, b - 0.5f) : glm::vec3(a - 0.5f, b - 0.5f, 0);
    return out.Add(p, n, {a, b});
  };
  out.Quad(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
}

GpuMesh Upload(const MeshGeometry& geometry) {
  GpuMesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glGenBuffers(1, &mesh.ebo);
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
               geometry.vertices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  const auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, lift)));
  // The vertex array remembers this binding, so it is made while the array is bound, and unbinding
  // the array comes last.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(uint16_t)),
               geometry.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  mesh.indexCount = static_cast<GLsizei>(geometry.indices.size());
  mesh.triangles = static_cast<int>(geometry.indices.size() / 3);
  return mesh;
}

}  // namespace

MeshGeometry BuildPrimitive(MeshShape shape, int lod) {
  // A level out of range is clamped: -1 builds level 0, the coarsest, and 5 builds level 2.
  lod = std::clamp(lod, 0, kMeshLods - 1);
  Builder out;
  switch (shape) {
    case MeshShape::kBox:
      Box(out);
      break;
    case MeshShape::kSphere:
      Sphere(out, lod, false);
      break;
    case MeshShape::kCapsule:
      Sphere(out, lod, true);
      break;
    case MeshShape::kCylinder:
      Lathe(out, lod, 1.0f);
      break;
    case MeshShape::kCone:
      Lathe(out, lod, 0.0f);
      break;
    case MeshShape::kPlane:
      Flat(out, true);
      break;
    case MeshShape::kQuad:
      Flat(out, false);
      break;
  }
  return std::move(out.g);
}

glm::mat4 PrimitiveMatrix(const MeshDesc& desc, float& lift) {
  lift = 0.0f;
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
    case MeshShape::kCapsule: {
      const float r = std::max(desc.radius, 1e-3f);
      scale = glm::vec3(r);
      // The lift is measured in radii, since the matrix scales by r: height 2 and radius 0.5 give
      // (1 - 0.5) / 0.5 = 1, so a pole at 1 moves to 2 and scales to 1, half the height. A capsule
      // no taller than its diameter gets 0 and is a sphere. The floor on r keeps the division
      // defined.
      lift = std::max(0.0f, desc.height * 0.5f - r) / r;
      break;
    }
    case MeshShape::kCylinder:
    case MeshShape::kCone:
      scale = glm::vec3(desc.radius, desc.height, desc.radius);
      break;
  }
  return glm::scale(glm::translate(glm::mat4(1.0f), desc.offset), scale);
}

// Distance from the origin to the farthest vertex, rounded up: sqrt(0.75) for the box, sqrt(1.25)
// for cylinder and cone, sqrt(0.5) for the flat shapes. The capsule's 1 leaves out its lift.
float UnitMeshExtent(MeshShape shape) {
  switch (shape) {
    case MeshShape::kBox:
      return 0.8661f;
    case MeshShape::kCylinder:
    case MeshShape::kCone:
      return 1.1181f;
    case MeshShape::kPlane:
    case MeshShape::kQuad:
      return 0.7072f;
    default:
      return 1.0f;
  }
}

PrimitiveMeshes::PrimitiveMeshes() {
  for (int s = 0; s < kShapeCount; ++s) {
    for (int lod = 0; lod < kMeshLods; ++lod) {
      const auto shape = static_cast<MeshShape>(s);
      const bool round = shape == MeshShape::kSphere || shape == MeshShape::kCapsule ||
                         shape == MeshShape::kCylinder || shape == MeshShape::kCone;
      // Flat shapes and boxes have one level; the others share it.
      if (!round && lod > 0) {
        // Level 0 comes first in the loop, so its handles already exist to be copied.
        meshes_[s][lod] = meshes_[s][0];
        continue;
      }
      meshes_[s][lod] = Upload(BuildPrimitive(shape, lod));
    }
  }
}

PrimitiveMeshes::~PrimitiveMeshes() {
  for (int s = 0; s < kShapeCount; ++s) {
    for (int lod = 0; lod < kMeshLods; ++lod) {
      GpuMesh& m = meshes_[s][lod];
      // Copied levels hold level 0's names and must not be deleted again. The test still works
      // once level 0 is gone, since deleting does not change the stored name.
      if (lod > 0 && m.vao == meshes_[s][0].vao) continue;
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ebo);
      glDeleteVertexArrays(1, &m.vao);
    }
  }
}

}  // namespace engine
