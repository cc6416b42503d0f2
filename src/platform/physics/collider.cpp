/*
 * Turns a component's local settings and its object's transform into world geometry, and enters or
 * removes the volume from the physics system as it is enabled or disabled. WorldShape fills in the
 * common part, then each subclass's Shape adds its own dimensions.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/physics/bullet_volume.h"
#include "platform/physics/physics.h"

namespace engine {

Collider::Collider(VolumeKind kind)
    : kind_(kind), bullet_(std::make_unique<BulletVolume>(kind, this)) {}

Collider::~Collider() {
  assert(slot_ < 0 && "a volume leaves the physics system before it is destroyed");
}

VolumeShape Collider::WorldShape() const {
  const Transform& t = Trans();
  VolumeShape s;
  s.kind = kind_;
  s.center = t.TransformPoint(center);
  s.rotation = t.Rotation();
  // Shape runs last because the capsule reads and turns the rotation set above.
  Shape(s, glm::abs(t.LossyScale()));
  return s;
}

void Collider::OnEnable() {
  Object().GetWorld().Get<Physics>().Register(*this);
}

void Collider::OnDisable() {
  // Find may give null, and then there is nothing to leave.
  if (Physics* physics = Object().GetWorld().Find<Physics>()) physics->Unregister(*this);
}

void BoxCollider::Shape(VolumeShape& out, const glm::vec3& scale) const {
  out.halfExtents = glm::abs(size) * scale * 0.5f;
}

void SphereCollider::Shape(VolumeShape& out, const glm::vec3& scale) const {
  out.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
}

void CapsuleCollider::Shape(VolumeShape& out, const glm::vec3& scale) const {
  const int d = std::clamp(direction, 0, 2);
  out.radius = std::abs(radius) * std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]);
  // Height includes both caps: at scale 1, height 2 and radius 0.5 leave a half segment of 0.5,
  // while height 0.8 would give -0.1 and becomes 0, a sphere.
  out.halfSegment = std::max(0.0f, std::abs(height) * scale[d] * 0.5f - out.radius);
  // The capsule's own frame has its segment along y; turn that onto the chosen local axis.
  static const glm::quat kAxisTurn[3] = {
      glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)),
      glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
      glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)),
  };
  // Multiplied on the right, the turn applies in local space before the object's rotation.
  out.rotation = out.rotation * kAxisTurn[d];
  out.axis = glm::normalize(out.rotation * glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace engine
