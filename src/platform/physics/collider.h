#pragma once
// Volumes: a box, sphere or capsule placed on a scene object. A volume overlaps others while its
// component is enabled and its object active; trigger volumes report enter, stay and exit to the
// behaviours of both objects, solid volumes stop falling bodies. A volume's layer is its object's
// layer, and its shape follows the object's position, rotation and scale every physics step.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "platform/physics/volume_shape.h"
#include "platform/scene/component.h"

namespace engine {

class FieldReader;
class Rigidbody;
struct BulletVolume;

class Collider : public Component {
 public:
  ~Collider() override;

  glm::vec3 center{0.0f};  // offset in the object's local space (scaled with it)
  bool isTrigger = false;

  VolumeKind Kind() const { return kind_; }
  // The body that moves this volume: a Rigidbody on the same object or the nearest parent that
  // has one, while that body is enabled. Valid while this volume is enabled.
  Rigidbody* AttachedBody() const { return body_; }
  // The volume's world geometry, computed from the object's transform now.
  VolumeShape WorldShape() const;

  // Data fields: "center" [x,y,z], "isTrigger", "enabled".
  void Read(const FieldReader& fields);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Collider(VolumeKind kind);
  // The shape in world space given the object's world centre, rotation and absolute scale.
  virtual void Shape(VolumeShape& out, const glm::vec3& scale) const = 0;

 private:
  friend class Physics;
  VolumeKind kind_;
  // Made with the volume, so that its first registration (a part first switched on in play)
  // allocates nothing; kept across disable so pooled volumes reuse it.
  std::unique_ptr<BulletVolume> bullet_;
  VolumeShape cached_;  // the geometry as of the last sync (what queries and pairs test)
  glm::vec3 boundsLo_{0.0f}, boundsHi_{0.0f};  // the volume's box (exact bounds and slack)
  glm::vec3 fatLo_{0.0f}, fatHi_{0.0f};        // the wider box Bullet holds, around that one
  Rigidbody* body_ = nullptr;
  int32_t slot_ = -1;  // index in the physics system's table; -1 while not registered
  // Registration order, renewed on every registration: the key of reports and the order of
  // query results. It depends only on when volumes came into play, not on how long ago their
  // objects were made, so a pool's copies made ready in advance leave every order unchanged.
  uint32_t seq_ = 0;
  uint32_t regId_ = 0;  // changes on every registration, so stale reports are dropped
  int layer_ = 0;       // layer as of the last sync
};

// A box of `size` (full edge lengths in local units) about the centre.
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(VolumeKind::kBox) {}
  glm::vec3 size{1.0f};
  // Data fields: the Collider's and "size" [x,y,z] (each >= 0).
  void Read(const FieldReader& fields);

 protected:
  void Shape(VolumeShape& out, const glm::vec3& scale) const override;
};

// A sphere; under non-uniform scale its radius grows with the largest axis.
class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(VolumeKind::kSphere) {}
  float radius = 0.5f;
  // Data fields: the Collider's and "radius" (>= 0).
  void Read(const FieldReader& fields);

 protected:
  void Shape(VolumeShape& out, const glm::vec3& scale) const override;
};

// A capsule along a local axis: `height` is its full length, caps included; a height below
// twice the radius makes it a sphere. The radius scales with the larger of the two cross axes.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(VolumeKind::kCapsule) {}
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 = x, 1 = y, 2 = z
  // Data fields: the Collider's, "radius", "height" (>= 0) and "direction" (0, 1 or 2).
  void Read(const FieldReader& fields);

 protected:
  void Shape(VolumeShape& out, const glm::vec3& scale) const override;
};

}  // namespace engine
