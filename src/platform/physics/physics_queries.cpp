// The physics system's queries: sphere overlap, ray and closest point. They test the volumes'
// geometry as of the last step (exactly, not by bounds) and allocate nothing.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_bullet.h"

namespace engine {

// Bullet's boxes are wider than the volumes' own: a volume whose own box misses the query's
// cannot touch it.
bool Physics::Apart(const Collider& c, const glm::vec3& lo, const glm::vec3& hi) {
  // A gap on one axis is enough. The comparisons are strict, so boxes that just meet are not
  // apart: with boundsHi_.x = 1, lo.x = 1 goes on to the exact test and lo.x = 1.5 is rejected.
  return glm::any(glm::lessThan(c.boundsHi_, lo)) || glm::any(glm::lessThan(hi, c.boundsLo_));
}

void Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                            std::vector<Collider*>& out) {
  out.clear();
  // Refuses negative and NaN radii, with the list already emptied. Radius 0 is valid and tests a
  // single point.
  if (!(radius >= 0.0f)) return;
  const glm::vec3 r(radius), lo = center - r, hi = center + r;
  bullet_->VisitBox(lo, hi, [&](Collider* c) {
    // The layer is read from the object now, while the geometry is the cached one. A mask of 256
    // admits layer 8 only.
    if (Apart(*c, lo, hi) || !((layerMask >> c->Object().Layer()) & 1u)) return;
    if (SphereTouches(c->cached_, center, radius)) out.push_back(c);
  });
  // Leaves arrive in an order set by the shape of the trees, so sorting by seq_ is what gives
  // registration order.
  std::sort(out.begin(), out.end(),
            [](const Collider* l, const Collider* r) { return l->seq_ < r->seq_; });
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, uint32_t layerMask) {
  if (!(radius >= 0.0f)) return false;
  bool found = false;
  const glm::vec3 r(radius), lo = center - r, hi = center + r;
  bullet_->VisitBox(lo, hi, [&](Collider* c) {
    // The walk has no early exit; after the first hit the remaining leaves are merely skipped.
    // Testing found first also keeps a later miss from overwriting it.
    if (found || Apart(*c, lo, hi) || !((layerMask >> c->Object().Layer()) & 1u)) return;
    found = SphereTouches(c->cached_, center, radius);
  });
  return found;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, RaycastHit& hit) {
  const float length = glm::length(direction);
  // A zero or NaN direction must stop here, before the division by length.
  if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return false;
  const glm::vec3 dir = direction / length;
  // An infinite reach would make `to` infinite, or NaN on an axis where dir is 0, so it is capped
  // at a million units.
  const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  const glm::vec3 to = origin + dir * reach;

  struct Visitor : btBroadphaseRayCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      Collider* c =
          BulletVolume::OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      if (!((mask >> c->Object().Layer()) & 1u)) return true;
      const float t = RayEntry(c->cached_, from, dir, reach);
      if (t < 0.0f) return true;
      // Equal distances go to the lower seq_, so the result does not depend on the order in which
      // leaves are visited.
      if (!best || t < bestT || (t == bestT && c->seq_ < best->seq_)) {
        best = c;
        bestT = t;
      }
      return true;
    }
    glm::vec3 from, dir;
    float reach = 0.0f;
    uint32_t mask = 0;
    Collider* best = nullptr;
    float bestT = 0.0f;
  } visitor;
  visitor.from = origin;
  visitor.dir = dir;
  visitor.reach = reach;
  visitor.mask = layerMask;
  // Bullet's tree ray test reads these fields from the callback, so they must be filled before
  // rayTest. For dir (0, -1, 0) the inverses are large, -1, large and the signs 0, 1, 0.
  for (int k = 0; k < 3; ++k) {
    visitor.m_rayDirectionInverse[k] = dir[k] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[k];
    visitor.m_signs[k] = visitor.m_rayDirectionInverse[k] < 0.0f;
  }
  // dir has unit length, so this limit is a plain distance. It is not shortened as hits are found,
  // hence the comparison with bestT in process.
  visitor.m_lambda_max = reach;
  bullet_->broadphase.rayTest(btVector3(origin.x, origin.y, origin.z), btVector3(to.x, to.y, to.z),
                              visitor);
  // On a miss the caller's hit is left untouched.
  if (!visitor.best) return false;
  hit.collider = visitor.best;
  hit.distance = visitor.bestT;
  hit.point = origin + dir * visitor.bestT;
  return true;
}

glm::vec3 Physics::ClosestPoint(const Collider& collider, const glm::vec3& point) {
  // Builds the shape afresh and does not use cached_, so for an object moved since the last step
  // the answer can differ from what the other queries see.
  return ClosestPointOn(collider.WorldShape(), point);
}

}  // namespace engine
