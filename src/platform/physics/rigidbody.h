#pragma once
// A body that moves its object's volumes. A kinematic body is moved by game code (or a
// navigation agent) and only carries its volumes; a non-kinematic one is integrated every physics
// step from its velocity and gravity, lands on the ground plane y = 0 (with the lowest point of
// its solid volumes, or its position when it has none) or on other solid volumes, and reports
// OnCollisionEnter once when each contact starts. Bodies do not rotate.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/component.h"

namespace engine {

class Collider;
class FieldReader;

class Rigidbody : public Component {
 public:
  enum Constraint : uint32_t {
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotation = 1u << 3,  // bodies never rotate; kept so data can state it
  };

  glm::vec3 velocity{0.0f};  // world units per second; ignored while kinematic
  bool useGravity = true;
  bool isKinematic = false;
  uint32_t constraints = 0;  // Constraint bits

  // Data fields: "velocity" [x,y,z], "useGravity", "isKinematic", "constraints" (a list of
  // "freezePositionX", "freezePositionY", "freezePositionZ", "freezeRotation").
  void Read(const FieldReader& fields);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  // The enabled volumes it carries (kept by Physics). Room for a few from the start, so that
  // volumes switching on and off under it do not allocate.
  std::vector<Collider*> colliders_ = [] {
    std::vector<Collider*> room;
    room.reserve(4);
    return room;
  }();
  int32_t slot_ = -1;
  uint32_t seq_ = 0;
  bool onGround_ = false;
};

}  // namespace engine
