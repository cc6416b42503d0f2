#pragma once
// Internal to the physics module: the Bullet collision world behind the Physics system, with the
// pair filter that keeps layer-ignored and same-object pairs out of its pair cache, and an
// allocation-free walk of its broadphase trees for box queries. Bullet finds the pairs whose
// boxes overlap; Physics decides trigger pairs itself and runs Bullet's narrowphase only on
// solid pairs, which need a contact point.

#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>
#include <utility>

#include "platform/physics/bullet_volume.h"
#include "platform/physics/physics.h"

namespace engine {

// Collects the volumes whose broadphase boxes a query box touches.
template <class F>
struct LeafVisitor : btDbvt::ICollide {
  explicit LeafVisitor(F f) : visit(std::move(f)) {}
  using btDbvt::ICollide::Process;
  void Process(const btDbvtNode* leaf) override {
    const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    visit(BulletVolume::OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
  }
  F visit;
};

// The collision world of one Physics system; also its pair-cache filter.
struct PhysicsBullet : btOverlapFilterCallback {
  explicit PhysicsBullet(const Physics& owner) : physics(owner) {
    world.getPairCache()->setOverlapFilterCallback(this);
    broadphase.m_deferedcollide = true;
    manifolds.reserve(4);
  }
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!p0->m_clientObject || !p1->m_clientObject) return true;  // ReservePairs' stand-ins
    const Collider* a = BulletVolume::OwnerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Collider* b = BulletVolume::OwnerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return physics.MayPair(*a, *b);
  }
  // Grows the pair cache to room for `pairs` pairs now rather than in a step. Its tables grow
  // only as pairs come in, so pairs between stand-in proxies (with ids no volume gets) are put
  // in and taken out again.
  void ReservePairs(int pairs) {
    btOverlappingPairCache& cache = *broadphase.getOverlappingPairCache();
    if (cache.getOverlappingPairArray().capacity() >= pairs) return;
    constexpr int kFirstId = 0x7fff0000;
    int proxies = 2;
    while (proxies * (proxies - 1) / 2 < pairs) ++proxies;
    btAlignedObjectArray<btBroadphaseProxy> standIns;
    standIns.resize(proxies);
    for (int i = 0; i < proxies; ++i) standIns[i].m_uniqueId = kFirstId + i;
    for (int i = 0, added = 0; i < proxies && added < pairs; ++i) {
      for (int j = i + 1; j < proxies && added < pairs; ++j, ++added) {
        cache.addOverlappingPair(&standIns[i], &standIns[j]);
      }
    }
    for (int i = 0, removed = 0; i < proxies && removed < pairs; ++i) {
      for (int j = i + 1; j < proxies && removed < pairs; ++j, ++removed) {
        cache.removeOverlappingPair(&standIns[i], &standIns[j], &dispatcher);
      }
    }
  }

  // Visits the leaves of both broadphase trees that overlap the box.
  template <class F>
  void VisitBox(const glm::vec3& lo, const glm::vec3& hi, F f) {
    const btDbvtVolume box =
        btDbvtVolume::FromMM(btVector3(lo.x, lo.y, lo.z), btVector3(hi.x, hi.y, hi.z));
    LeafVisitor<F> visitor(std::move(f));
    for (btDbvt& set : broadphase.m_sets) {
      if (set.m_root) set.collideTVNoStackAlloc(set.m_root, box, stack, visitor);
    }
  }

  const Physics& physics;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  btAlignedObjectArray<const btDbvtNode*> stack;  // reused by box queries
  btManifoldArray manifolds;                      // reused by the contacts of solid pairs
};

}  // namespace engine
