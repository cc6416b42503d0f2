#pragma once
// Internal to the physics module: the Bullet collision object and shape behind one volume.
// Shapes are resized in place each step, so a volume never reallocates while it lives.

#include <btBulletCollisionCommon.h>

#include <memory>

#include "platform/physics/volume_shape.h"

namespace engine {

class Collider;

// Routes Bullet's allocations through block_pool (once, before the first Bullet object).
void RouteBulletAllocations();

struct BulletVolume {
  BulletVolume(VolumeKind kind, Collider* owner);
  // Puts the shape's size and the object's world transform in line with `shape`.
  void Apply(const VolumeShape& shape);
  static Collider* OwnerOf(const btCollisionObject* object) {
    return static_cast<Collider*>(object->getUserPointer());
  }

  std::unique_ptr<btConvexInternalShape> shape;
  btCollisionObject object;
};

}  // namespace engine
