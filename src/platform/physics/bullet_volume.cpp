#include "platform/physics/bullet_volume.h"

#include <algorithm>

#include "platform/util/block_pool.h"

namespace engine {

namespace {

// Bullet allocates through these. Volumes of pooled objects leave and rejoin the collision
// world all through play, each time freeing and taking a broadphase proxy and tree node, so
// the blocks are recycled rather than returned; new blocks come from operator new, so the
// counting allocator of tests and benchmarks sees them. Installed before the first Bullet
// object exists and never changed.
void* BulletAlloc(size_t size) {
  return block_pool::Allocate(size);
}
void BulletFree(void* block) {
  block_pool::Free(block);
}
}  // namespace

void RouteBulletAllocations() {
  static const bool installed = (btAlignedAllocSetCustom(BulletAlloc, BulletFree), true);
  (void)installed;
}

namespace {

// Bullet's shapes misbehave at zero size; a degenerate volume keeps a tiny one instead.
constexpr float kMinSize = 1e-4f;

// A box whose external half extents are set exactly, the margin living inside them.
class ResizableBox : public btBoxShape {
 public:
  ResizableBox() : btBoxShape(btVector3(0.5f, 0.5f, 0.5f)) {}
  void SetHalfExtents(const btVector3& h) {
    const btScalar margin = BoxEdgeRadius(glm::vec3(h.x(), h.y(), h.z()));
    m_collisionMargin = margin;
    m_implicitShapeDimensions = h - btVector3(margin, margin, margin);
  }
};

// A capsule along its local y axis whose radius and half segment are set in place.
class ResizableCapsule : public btCapsuleShape {
 public:
  ResizableCapsule() : btCapsuleShape(0.5f, 1.0f) {}
  void Set(btScalar radius, btScalar halfSegment) {
    m_implicitShapeDimensions.setValue(radius, halfSegment, radius);
    m_collisionMargin = radius;
  }
};

btVector3 ToBt(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}

}  // namespace

BulletVolume::BulletVolume(VolumeKind kind, Collider* owner) {
  RouteBulletAllocations();  // volumes may be made before the first physics system
  switch (kind) {
    case VolumeKind::kBox:
      shape = std::make_unique<ResizableBox>();
      break;
    case VolumeKind::kSphere:
      shape = std::make_unique<btSphereShape>(0.5f);
      break;
    case VolumeKind::kCapsule:
      shape = std::make_unique<ResizableCapsule>();
      break;
  }
  object.setCollisionShape(shape.get());
  object.setUserPointer(owner);
}

void BulletVolume::Apply(const VolumeShape& s) {
  const float r = std::max(s.radius, kMinSize);
  switch (s.kind) {
    case VolumeKind::kBox:
      static_cast<ResizableBox*>(shape.get())
          ->SetHalfExtents(ToBt(glm::max(s.halfExtents, glm::vec3(kMinSize))));
      break;
    case VolumeKind::kSphere:
      if (static_cast<btSphereShape*>(shape.get())->getRadius() != r) {
        static_cast<btSphereShape*>(shape.get())->setUnscaledRadius(r);
      }
      break;
    case VolumeKind::kCapsule:
      static_cast<ResizableCapsule*>(shape.get())->Set(r, std::max(s.halfSegment, 0.0f));
      break;
  }
  const glm::quat& q = s.rotation;
  object.setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(s.center)));
}

}  // namespace engine
