#pragma once
// The world-space geometry of one volume (a box, sphere or capsule after its object's position,
// rotation and scale are applied) and the exact queries on it: closest point, ray entry, lowest
// point and bounds. Pure math, shared by the physics system and its queries.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

enum class VolumeKind : uint8_t { kBox, kSphere, kCapsule };

struct VolumeShape {
  VolumeKind kind = VolumeKind::kSphere;
  glm::vec3 center{0.0f};                      // world units
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // box axes
  glm::vec3 halfExtents{0.0f};                 // box: half the world size along its axes
  float radius = 0.0f;                         // sphere and capsule
  float halfSegment = 0.0f;                    // capsule: half the length of its inner segment
  glm::vec3 axis{0.0f, 1.0f, 0.0f};            // capsule: unit direction of the segment
};

// The point of the volume nearest `p`; `p` itself when it is inside or on the surface.
glm::vec3 ClosestPointOn(const VolumeShape& shape, const glm::vec3& p);
// True when the sphere (centre, radius) touches or overlaps the volume.
bool SphereTouches(const VolumeShape& shape, const glm::vec3& centre, float radius);
// Distance along the unit direction `dir` from `origin` to where the ray enters the volume,
// in [0, maxDistance]; negative when the ray misses or starts inside the volume.
float RayEntry(const VolumeShape& shape, const glm::vec3& origin, const glm::vec3& dir,
               float maxDistance);
// World y of the lowest point of the volume.
float LowestY(const VolumeShape& shape);
// Against spheres and capsules a box's edges and corners are rounded with this radius (world
// units, at most kMaxBoxEdgeRadius): the box shrunk by it, grown again by a ball of it. Boxes
// against boxes are sharp. Queries (closest point, ray, sphere) see sharp boxes.
inline constexpr float kMaxBoxEdgeRadius = 0.04f;
float BoxEdgeRadius(const glm::vec3& halfExtents);
// The smallest axis-aligned box holding the volume.
void Bounds(const VolumeShape& shape, glm::vec3& lo, glm::vec3& hi);
// True when the two volumes touch or overlap, exactly for the shapes above; touching counts.
bool Overlaps(const VolumeShape& a, const VolumeShape& b);

}  // namespace engine
