#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_bullet.h"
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
void RouteBulletAllocations() {
  static const bool installed = (btAlignedAllocSetCustom(BulletAlloc, BulletFree), true);
  (void)installed;
}

// A body whose lowest point is this close to y = 0 rests on the ground.
constexpr float kGroundSlack = 1e-4f;

glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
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
  pairs_.reserve(1024);
  current_.reserve(1024);
  events_.reserve(1024);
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

void Physics::AddToBullet(Collider& c) {
  bullet_->world.addCollisionObject(&c.bullet_->object);
}

void Physics::RemoveFromBullet(Collider& c) {
  bullet_->world.removeCollisionObject(&c.bullet_->object);
}

void Physics::Register(Collider& c) {
  if (c.slot_ >= 0) return;
  if (!c.bullet_) c.bullet_ = std::make_unique<BulletVolume>(c.Kind(), &c);
  if (c.seq_ == 0) c.seq_ = ++nextSeq_;
  c.regId_ = ++nextRegId_;
  if (freeVolumes_.empty()) {
    c.slot_ = static_cast<int32_t>(volumes_.size());
    volumes_.emplace_back();
  } else {
    c.slot_ = freeVolumes_.back();
    freeVolumes_.pop_back();
  }
  volumes_[c.slot_] = {&c, c.regId_};
  ++liveVolumes_;
  c.layer_ = c.Object().Layer();
  c.body_ = FindBody(c);
  if (c.body_) c.body_->colliders_.push_back(&c);
  c.cached_ = c.WorldShape();
  c.bullet_->Apply(c.cached_);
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
  std::erase_if(pairs_, [&](const Pair& p) {
    const bool isA = p.a == slot && p.regA == reg;
    const bool isB = p.b == slot && p.regB == reg;
    if (!isA && !isB) return false;
    if (p.told & 1) leaving_.push_back({p.a, p.b, p.regA, p.regB});
    if (p.told & 2) leaving_.push_back({p.b, p.a, p.regB, p.regA});
    return true;
  });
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
  if (b.seq_ == 0) b.seq_ = ++nextBodySeq_;
  b.slot_ = static_cast<int32_t>(bodies_.size());
  bodies_.push_back(&b);
  b.onGround_ = false;
  attachmentsDirty_ = true;
}

void Physics::Unregister(Rigidbody& b) {
  if (b.slot_ < 0) return;
  for (Collider* c : b.colliders_) c->body_ = nullptr;
  b.colliders_.clear();
  bodies_.erase(bodies_.begin() + b.slot_);
  for (size_t i = b.slot_; i < bodies_.size(); ++i) bodies_[i]->slot_ = static_cast<int32_t>(i);
  b.slot_ = -1;
  attachmentsDirty_ = true;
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

void Physics::ResolveAttachments() {
  attachmentsDirty_ = false;
  for (Rigidbody* b : bodies_) b->colliders_.clear();
  for (VolumeEntry& e : volumes_) {
    Collider* c = e.collider;
    if (!c) continue;
    Rigidbody* body = FindBody(*c);
    if (body) body->colliders_.push_back(c);
    if (body == c->body_) continue;
    // Pairs within one body are filtered out of the pair cache: re-filter this volume's.
    c->body_ = body;
    RemoveFromBullet(*c);
    AddToBullet(*c);
  }
}

// ---- The step -----------------------------------------------------------------------------

void Physics::PhysicsStep() {
  if (attachmentsDirty_) ResolveAttachments();
  IntegrateBodies(world_.Time().FixedDeltaTime());
  SyncVolumes();
  LandOnGround();
  bullet_->world.performDiscreteCollisionDetection();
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
  c.bullet_->Apply(c.cached_);
  const int layer = c.Object().Layer();
  if (layer != c.layer_ && !refilterAll_) {
    // The pair cache filtered by the old layer: re-enter the broadphase under the new one.
    c.layer_ = layer;
    RemoveFromBullet(c);
    AddToBullet(c);
  }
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

void Physics::CollectPairs() {
  current_.clear();
  btCollisionDispatcher& dispatcher = bullet_->dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int deepest = -1;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const float d = m->getContactPoint(j).getDistance();
      if (d <= 0.0f && (deepest < 0 || d < m->getContactPoint(deepest).getDistance())) {
        deepest = j;
      }
    }
    if (deepest < 0) continue;
    Collider& x = *BulletVolume::OwnerOf(m->getBody0());
    Collider& y = *BulletVolume::OwnerOf(m->getBody1());
    if (!MayPair(x, y)) continue;
    const bool trigger = x.isTrigger || y.isTrigger;
    if (!trigger && !MovingBody(x) && !MovingBody(y)) continue;

    const btManifoldPoint& contact = m->getContactPoint(deepest);
    const glm::vec3 normalFromY = ToGlm(contact.m_normalWorldOnB);
    const bool xFirst = x.seq_ < y.seq_;
    Collider& a = xFirst ? x : y;
    Collider& b = xFirst ? y : x;
    Pair p;
    p.key = KeyOf(a.seq_, b.seq_);
    p.a = a.slot_;
    p.b = b.slot_;
    p.regA = a.regId_;
    p.regB = b.regId_;
    p.trigger = trigger;
    p.point = ToGlm(contact.getPositionWorldOnB());
    p.normal = xFirst ? normalFromY : -normalFromY;
    p.relativeVelocity = VelocityOf(a) - VelocityOf(b);
    current_.push_back(p);
    if (!trigger) PushOut(x, y, normalFromY, -contact.getDistance());
  }
  std::sort(current_.begin(), current_.end(),
            [](const Pair& l, const Pair& r) { return l.key < r.key; });
}

void Physics::DiffPairs() {
  events_.clear();
  // Merge last step's pairs with this step's; both are sorted by key.
  size_t i = 0;
  size_t j = 0;
  const size_t before = pairs_.size();
  while (i < before || j < current_.size()) {
    if (j == current_.size() || (i < before && pairs_[i].key < current_[j].key)) {
      if (pairs_[i].trigger) events_.push_back({Report::kExit, pairs_[i]});
      pairs_[i].ended = true;
      ++i;
    } else if (i == before || current_[j].key < pairs_[i].key) {
      events_.push_back({current_[j].trigger ? Report::kEnter : Report::kCollision, current_[j]});
      ++j;
    } else {
      Pair& old = pairs_[i];
      if (old.trigger == current_[j].trigger) {
        if (old.trigger) events_.push_back({Report::kStay, old});
      } else {
        // The volume switched between trigger and solid: end the old pair now, start the new
        // one on the next step so keys stay unique.
        if (old.trigger) events_.push_back({Report::kExit, old});
        old.ended = true;
      }
      ++i;
      ++j;
    }
  }
  // New pairs join the known list.
  for (const Event& e : events_) {
    if (e.kind == Report::kEnter || e.kind == Report::kCollision) pairs_.push_back(e.pair);
  }
  std::sort(pairs_.begin(), pairs_.end(),
            [](const Pair& l, const Pair& r) { return l.key < r.key; });
}

Physics::Pair* Physics::FindPair(const Pair& p) {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), p.key,
                             [](const Pair& q, uint64_t key) { return q.key < key; });
  if (it == pairs_.end() || it->key != p.key || it->regA != p.regA || it->regB != p.regB) {
    return nullptr;
  }
  return &*it;
}

}  // namespace engine
