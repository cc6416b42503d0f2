#pragma once
// What the physics system hands to behaviours and query callers: a collision report and a ray
// hit. Their pointers are raw: good during the call that hands them out and until the volume's
// object is destroyed; keep a Ref<Collider> to hold on to a volume across frames.

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;

// The start of a contact between two solid volumes, or between a body and the ground plane.
struct Collision {
  Collider* collider = nullptr;      // the other volume; nullptr for the ground plane (y = 0)
  Rigidbody* body = nullptr;         // the other volume's body, if any
  glm::vec3 point{0.0f};             // world contact point
  glm::vec3 normal{0.0f};            // unit normal pointing from the other volume toward this one
  glm::vec3 relativeVelocity{0.0f};  // this body's velocity minus the other's, units/s
};

// The nearest volume a ray enters.
struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  float distance = 0.0f;  // from the ray's origin, world units
};

}  // namespace engine
