#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_bullet.h"
#include "platform/util/block_pool.h"

namespace engine {

namespace {

// A body whose lowest point is this close to y = 0 rests on the ground.
constexpr float kGroundSlack = 1e-4f;
// A volume's box reaches this far beyond it, so that touching volumes pair.
constexpr float kBoundsSlack = 0.02f;
// Bullet holds a box this much wider again for a volume that moves, and is told anew only when
// the volume's box leaves it: a walking unit moves Bullet's tree every few steps, not every step.
// Pairs of wider boxes that do not touch are dropped by the volumes' own boxes before anything
// else.
constexpr float kFatMargin = 0.2f;

glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}

btVector3 ToBt(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}

uint64_t KeyOf(uint32_t seqA, uint32_t seqB) {
  return (static_cast<uint64_t>(seqA) << 32) | seqB;
}

glm::vec3 FreezeMask(const Rigidbody& b) {
  return glm::vec3((b.constraints & Rigidbody::kFreezePositionX) ? 0.0f : 1.0f,
                   (b.constraints & Rigidbody::kFreezePositionY) ? 0.0f : 1.0f,
                   (b.constraints & Rigidbody::kFreezePositionZ) ? 0.0f : 1.0f);
}

Rigidbody* MovingBody(const Collider& c) {
  Rigidbody* b = c.AttachedBody();
  return b && !b->isKinematic ? b : nullptr;
}

glm::vec3 VelocityOf(const Collider& c) {
  const Rigidbody* b = MovingBody(c);
  return b ? b->velocity : glm::vec3(0.0f);
}

}  // namespace

Physics::Physics(World& world) : world_(world) {
  RouteBulletAllocations();
  bullet_ = std::make_unique<PhysicsBullet>(*this);
  volumes_.reserve(256);
  ReservePairs();
  leaving_.reserve(64);
  landings_.reserve(16);
}

Physics::~Physics() {
  for (VolumeEntry& e : volumes_) {
    if (!e.collider) continue;
    RemoveFromBullet(*e.collider);
    e.collider->slot_ = -1;
    e.collider->body_ = nullptr;
  }
  for (Rigidbody* b : bodies_) {
    b->slot_ = -1;
    b->colliders_.clear();
  }
}

// Pair lists grow with the slot table, in the frame that registers more volumes than ever
// before, so that a step never grows them.
void Physics::ReservePairs() {
  const size_t room = volumes_.capacity() * kPairsPerVolume;
  if (pairs_.capacity() >= room) return;
  pairs_.reserve(room);
  merged_.reserve(room);
  current_.reserve(room);
  found_.reserve(room);
  contacts_.reserve(room);
  events_.reserve(room);
  bullet_->ReservePairs(static_cast<int>(room));
}

PhysicsLayers& Physics::SetLayers() {
  refilterAll_ = true;
  return layers_;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  SetLayers().SetCollide(a, b, !ignore);
}

bool Physics::MayPair(const Collider& a, const Collider& b) const {
  if (&a.Object() == &b.Object()) return false;
  if (a.body_ && a.body_ == b.body_) return false;
  return layers_.Collide(a.layer_, b.layer_);
}

// ---- Registration -------------------------------------------------------------------------

// Enters the volume into Bullet as it is now (the pair filter reads its layer and body).
void Physics::AddToBullet(Collider& c) {
  c.bullet_->Apply(c.cached_);
  bullet_->world.addCollisionObject(&c.bullet_->object);
  SetBounds(c, true);
}

void Physics::RemoveFromBullet(Collider& c) {
  bullet_->world.removeCollisionObject(&c.bullet_->object);
}

// The volume's box: its exact bounds with a little slack; Bullet's box is wider (kFatMargin).
void Physics::SetBounds(Collider& c, bool force) {
  glm::vec3 lo, hi;
  Bounds(c.cached_, lo, hi);
  lo -= glm::vec3(kBoundsSlack);
  hi += glm::vec3(kBoundsSlack);
  c.boundsLo_ = lo;
  c.boundsHi_ = hi;
  if (!force && glm::all(glm::greaterThanEqual(lo, c.fatLo_)) &&
      glm::all(glm::lessThanEqual(hi, c.fatHi_))) {
    return;
  }
  // Entering, a volume gets its own box: one that never moves (a wall, a trigger in the scene)
  // keeps it and queries near it test no more than before. One that moved gets the wider box.
  const glm::vec3 margin(force ? 0.0f : kFatMargin);
  c.fatLo_ = lo - margin;
  c.fatHi_ = hi + margin;
  bullet_->broadphase.setAabb(c.bullet_->object.getBroadphaseHandle(), ToBt(c.fatLo_),
                              ToBt(c.fatHi_), &bullet_->dispatcher);
}

void Physics::Register(Collider& c) {
  if (c.slot_ >= 0) return;
  if (!c.bullet_) c.bullet_ = std::make_unique<BulletVolume>(c.Kind(), &c);
  c.seq_ = ++nextSeq_;
  c.regId_ = ++nextRegId_;
  if (freeVolumes_.empty()) {
    c.slot_ = static_cast<int32_t>(volumes_.size());
    volumes_.emplace_back();
    // Every slot may come free at once: freeing one must not allocate.
    freeVolumes_.reserve(volumes_.capacity());
    ReservePairs();
  } else {
    c.slot_ = freeVolumes_.back();
    freeVolumes_.pop_back();
  }
  volumes_[c.slot_] = {&c, c.regId_};
  ++liveVolumes_;
  c.layer_ = c.Object().Layer();
  Attach(c, FindBody(c));
  c.cached_ = c.WorldShape();
  AddToBullet(c);
}

Collider* Physics::Live(int32_t slot, uint32_t regId) const {
  if (slot < 0 || slot >= static_cast<int32_t>(volumes_.size())) return nullptr;
  const VolumeEntry& e = volumes_[slot];
  return e.regId == regId ? e.collider : nullptr;
}

void Physics::Unregister(Collider& c) {
  if (c.slot_ < 0) return;
  const int32_t slot = c.slot_;
  const uint32_t reg = c.regId_;
  RemoveFromBullet(c);
  if (c.body_) std::erase(c.body_->colliders_, &c);
  c.body_ = nullptr;
  volumes_[slot] = {};
  freeVolumes_.push_back(slot);
  c.slot_ = -1;
  --liveVolumes_;

  // Every side that heard the pair's enter hears its exit, now.
  const size_t base = leaving_.size();
  const size_t known = pairs_.size();
  std::erase_if(pairs_, [&](const Pair& p) {
    const bool isA = p.a == slot && p.regA == reg;
    const bool isB = p.b == slot && p.regB == reg;
    if (!isA && !isB) return false;
    if (p.told & 1) leaving_.push_back({p.a, p.b, p.regA, p.regB});
    if (p.told & 2) leaving_.push_back({p.b, p.a, p.regB, p.regA});
    return true;
  });
  if (pairs_.size() != known) ++pairsVersion_;
  for (size_t i = base; i < leaving_.size(); ++i) {
    const Leave l = leaving_[i];
    Collider* self = l.self == slot && l.selfReg == reg ? &c : Live(l.self, l.selfReg);
    Collider* other = l.other == slot && l.otherReg == reg ? &c : Live(l.other, l.otherReg);
    if (self && other) SendTrigger(Report::kExit, *self, *other, nullptr, 0);
  }
  leaving_.resize(base);
}

void Physics::Register(Rigidbody& b) {
  if (b.slot_ >= 0) return;
  b.seq_ = ++nextBodySeq_;
  b.slot_ = static_cast<int32_t>(bodies_.size());
  bodies_.push_back(&b);
  b.onGround_ = false;
  AttachUnder(b.Trans(), b);
}

void Physics::Unregister(Rigidbody& b) {
  if (b.slot_ < 0) return;
  bodies_.erase(bodies_.begin() + b.slot_);
  for (size_t i = b.slot_; i < bodies_.size(); ++i) bodies_[i]->slot_ = static_cast<int32_t>(i);
  b.slot_ = -1;
  // Its volumes go to the next body up, if any; pairs among them were filtered out while they
  // shared this body, so they enter the broadphase anew.
  for (Collider* c : b.colliders_) c->body_ = nullptr;
  for (Collider* c : b.colliders_) {
    Attach(*c, FindBody(*c));
    RemoveFromBullet(*c);
    AddToBullet(*c);
  }
  b.colliders_.clear();
}

void Physics::Attach(Collider& c, Rigidbody* body) {
  c.body_ = body;
  if (body) body->colliders_.push_back(&c);
}

// A body that registers carries the registered volumes below it that have no nearer body.
void Physics::AttachUnder(Transform& node, Rigidbody& body) {
  for (const auto& component : node.Object().Components()) {
    auto* c = dynamic_cast<Collider*>(component.get());
    if (!c || c->slot_ < 0 || c->body_ == &body || FindBody(*c) != &body) continue;
    if (c->body_) std::erase(c->body_->colliders_, c);
    Attach(*c, &body);
    // Pairs within one body are filtered out of the pair cache: re-filter this volume's.
    RemoveFromBullet(*c);
    AddToBullet(*c);
  }
  for (Transform* child : node.Children()) AttachUnder(*child, body);
}

Rigidbody* Physics::FindBody(const Collider& c) const {
  for (const Transform* n = &c.Trans(); n; n = n->Parent()) {
    for (const auto& component : n->Object().Components()) {
      auto* body = dynamic_cast<Rigidbody*>(component.get());
      if (body && body->slot_ >= 0) return body;
    }
  }
  return nullptr;
}

// ---- The step -----------------------------------------------------------------------------

void Physics::PhysicsStep() {
  IntegrateBodies(world_.Time().FixedDeltaTime());
  SyncVolumes();
  LandOnGround();
  bullet_->broadphase.calculateOverlappingPairs(&bullet_->dispatcher);
  CollectPairs();
  DiffPairs();
  Deliver();
}

void Physics::IntegrateBodies(float dt) {
  for (Rigidbody* b : bodies_) {
    if (b->isKinematic) continue;
    if (b->useGravity) b->velocity += gravity * dt;
    b->velocity *= FreezeMask(*b);
    if (b->velocity != glm::vec3(0.0f)) {
      Transform& t = b->Trans();
      t.SetPosition(t.Position() + b->velocity * dt);
    }
  }
}

void Physics::SyncVolume(Collider& c) {
  c.cached_ = c.WorldShape();
  const int layer = c.Object().Layer();
  if (layer != c.layer_ && !refilterAll_) {
    // The pair cache filtered by the old layer: re-enter the broadphase under the new one.
    c.layer_ = layer;
    RemoveFromBullet(c);
    AddToBullet(c);
    return;
  }
  // Trigger pairs are decided from cached_; only solid volumes need Bullet's shape in place.
  if (!c.isTrigger) c.bullet_->Apply(c.cached_);
  SetBounds(c, false);
}

void Physics::SyncVolumes() {
  for (VolumeEntry& e : volumes_) {
    if (e.collider) SyncVolume(*e.collider);
  }
  if (!refilterAll_) return;
  refilterAll_ = false;
  for (VolumeEntry& e : volumes_) {
    if (!e.collider) continue;
    e.collider->layer_ = e.collider->Object().Layer();
    RemoveFromBullet(*e.collider);
    AddToBullet(*e.collider);
  }
}

void Physics::LandOnGround() {
  landings_.clear();
  for (Rigidbody* b : bodies_) {
    if (b->isKinematic) continue;
    Transform& t = b->Trans();
    // The solid volumes rest on the ground; a body without any rests on its position.
    float bottom = INFINITY;
    for (const Collider* c : b->colliders_) {
      if (!c->isTrigger) bottom = std::min(bottom, LowestY(c->cached_));
    }
    if (bottom == INFINITY) bottom = t.Position().y;
    const bool touching = bottom <= kGroundSlack;
    if (touching && !b->onGround_) {
      const glm::vec3 p = t.Position();
      landings_.push_back({b->seq_, glm::vec3(p.x, 0.0f, p.z), b->velocity});
    }
    b->onGround_ = touching;
    if (bottom >= 0.0f || (b->constraints & Rigidbody::kFreezePositionY)) continue;
    t.SetPosition(t.Position() + glm::vec3(0.0f, -bottom, 0.0f));
    if (b->velocity.y < 0.0f) b->velocity.y = 0.0f;
    for (Collider* c : b->colliders_) SyncVolume(*c);
  }
}

void Physics::PushOut(Collider& x, Collider& y, const glm::vec3& normalFromY, float depth) {
  Rigidbody* bx = MovingBody(x);
  Rigidbody* by = MovingBody(y);
  const float share = bx && by ? 0.5f : 1.0f;
  const auto push = [&](Rigidbody& body, const glm::vec3& n) {
    Transform& t = body.Trans();
    t.SetPosition(t.Position() + n * (depth * share) * FreezeMask(body));
    const float into = glm::dot(body.velocity, n);
    if (into < 0.0f) body.velocity -= n * into;
  };
  if (bx) push(*bx, normalFromY);
  if (by) push(*by, -normalFromY);
}

// Runs Bullet's narrowphase on one solid pair. On a touch, `x` and `y` become the volumes in the
// order of Bullet's contact, `normalFromY` points from y toward x and `depth` is the overlap.
bool Physics::Touching(btBroadphasePair& pair, Collider*& x, Collider*& y, glm::vec3& point,
                       glm::vec3& normalFromY, float& depth) {
  PhysicsBullet& bt = *bullet_;
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!bt.dispatcher.needsCollision(o0, o1)) return false;
  bt.dispatcher.getNearCallback()(pair, bt.dispatcher, bt.world.getDispatchInfo());
  if (!pair.m_algorithm) return false;
  bt.manifolds.resizeNoInitialize(0);
  pair.m_algorithm->getAllContactManifolds(bt.manifolds);
  const btPersistentManifold* deepestIn = nullptr;
  int deepest = -1;
  float deepestDistance = 0.0f;
  for (int k = 0; k < bt.manifolds.size(); ++k) {
    const btPersistentManifold* m = bt.manifolds[k];
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const float d = m->getContactPoint(j).getDistance();
      if (d <= 0.0f && (deepest < 0 || d < deepestDistance)) {
        deepestIn = m;
        deepest = j;
        deepestDistance = d;
      }
    }
  }
  if (deepest < 0) return false;
  const btManifoldPoint& contact = deepestIn->getContactPoint(deepest);
  x = BulletVolume::OwnerOf(deepestIn->getBody0());
  y = BulletVolume::OwnerOf(deepestIn->getBody1());
  point = ToGlm(contact.getPositionWorldOnB());
  normalFromY = ToGlm(contact.m_normalWorldOnB);
  depth = -contact.getDistance();
  return true;
}

// This step's overlaps, from the broadphase's pairs (which already passed the pair filter):
// trigger pairs by an exact test of the two shapes, solid pairs with a moving body by Bullet's
// narrowphase (which also pushes the bodies apart).
void Physics::CollectPairs() {
  current_.clear();
  found_.clear();
  contacts_.clear();
  btBroadphasePairArray& cache =
      bullet_->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < cache.size(); ++i) {
    btBroadphasePair& bp = cache[i];
    Collider* x =
        BulletVolume::OwnerOf(static_cast<const btCollisionObject*>(bp.m_pProxy0->m_clientObject));
    Collider* y =
        BulletVolume::OwnerOf(static_cast<const btCollisionObject*>(bp.m_pProxy1->m_clientObject));
    // The broadphase keeps pairs whose boxes parted a while before it drops them.
    if (glm::any(glm::lessThan(x->boundsHi_, y->boundsLo_)) ||
        glm::any(glm::lessThan(y->boundsHi_, x->boundsLo_))) {
      continue;
    }
    const bool trigger = x->isTrigger || y->isTrigger;
    glm::vec3 point(0.0f), normalFromY(0.0f);
    float depth = 0.0f;
    if (trigger) {
      if (!Overlaps(x->cached_, y->cached_)) continue;
    } else {
      if (!MovingBody(*x) && !MovingBody(*y)) continue;
      if (!Touching(bp, x, y, point, normalFromY, depth)) continue;
    }
    const bool xFirst = x->seq_ < y->seq_;
    Collider& a = xFirst ? *x : *y;
    Collider& b = xFirst ? *y : *x;
    Pair p;
    p.key = KeyOf(a.seq_, b.seq_);
    p.a = a.slot_;
    p.b = b.slot_;
    p.regA = a.regId_;
    p.regB = b.regId_;
    p.trigger = trigger;
    if (!trigger) {
      p.contact = static_cast<int32_t>(contacts_.size());
      contacts_.push_back(
          {point, xFirst ? normalFromY : -normalFromY, VelocityOf(a) - VelocityOf(b)});
      PushOut(*x, *y, normalFromY, depth);
    }
    found_.push_back({p.key, static_cast<uint32_t>(current_.size())});
    current_.push_back(p);
  }
  std::sort(found_.begin(), found_.end(),
            [](const Found& l, const Found& r) { return l.key < r.key; });
}

// Merges last step's pairs with this step's (both by key) into the next known list, noting the
// reports on the way: exits of pairs gone, enters of new ones, stays of lasting ones.
void Physics::DiffPairs() {
  events_.clear();
  merged_.clear();
  const auto report = [&](Report kind) {
    events_.push_back({kind, static_cast<uint32_t>(merged_.size() - 1), 0, merged_.back()});
  };
  size_t i = 0;
  size_t j = 0;
  const size_t before = pairs_.size();
  while (i < before || j < found_.size()) {
    if (j == found_.size() || (i < before && pairs_[i].key < found_[j].key)) {
      merged_.push_back(pairs_[i++]);
      merged_.back().ended = true;
      if (merged_.back().trigger) report(Report::kExit);
    } else if (i == before || found_[j].key < pairs_[i].key) {
      merged_.push_back(current_[found_[j++].index]);
      report(merged_.back().trigger ? Report::kEnter : Report::kCollision);
    } else {
      const Pair& now = current_[found_[j++].index];
      merged_.push_back(pairs_[i++]);
      Pair& old = merged_.back();
      if (old.trigger == now.trigger) {
        if (old.trigger) report(Report::kStay);
      } else {
        // The volume switched between trigger and solid: end the old pair now, start the new
        // one on the next step so keys stay unique.
        old.ended = true;
        if (old.trigger) report(Report::kExit);
      }
    }
  }
  pairs_.swap(merged_);
  ++pairsVersion_;
  for (Event& e : events_) e.version = pairsVersion_;
}

Physics::Pair* Physics::FindPair(const Pair& p) {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), p.key,
                             [](const Pair& q, uint64_t key) { return q.key < key; });
  if (it == pairs_.end() || it->key != p.key || it->regA != p.regA || it->regB != p.regB) {
    return nullptr;
  }
  return &*it;
}

Physics::Pair* Physics::PairOf(Event& e) {
  if (e.version == pairsVersion_) return &pairs_[e.index];
  Pair* p = FindPair(e.pair);
  if (p) {
    e.index = static_cast<uint32_t>(p - pairs_.data());
    e.version = pairsVersion_;
  }
  return p;
}

}  // namespace engine
