#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_volume.h"

namespace engine {

namespace {

// Bullet allocates through these, so the counting allocator of tests and benchmarks sees its
// allocations too. Installed before the first Bullet object exists and never changed.
void* BulletAlloc(size_t size) {
  return ::operator new(size);
}
void BulletFree(void* block) {
  ::operator delete(block);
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

}  // namespace

// The Bullet collision world and the filter that keeps layer-ignored and same-object pairs out
// of its pair cache.
struct PhysicsBullet : btOverlapFilterCallback {
  explicit PhysicsBullet(const Physics& owner) : physics(owner) {
    world.getPairCache()->setOverlapFilterCallback(this);
  }
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Collider* a = BulletVolume::OwnerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Collider* b = BulletVolume::OwnerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return physics.MayPair(*a, *b);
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
};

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
    float bottom = INFINITY;
    for (const Collider* c : b->colliders_) bottom = std::min(bottom, LowestY(c->cached_));
    if (b->colliders_.empty()) bottom = t.Position().y;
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

void Physics::Deliver() {
  for (const Landing& l : landings_) DeliverLanding(l);
  for (size_t i = 0; i < events_.size(); ++i) DeliverPair(events_[i]);
  std::erase_if(pairs_, [](const Pair& p) { return p.ended; });
}

void Physics::DeliverLanding(const Landing& landing) {
  for (Rigidbody* b : bodies_) {
    if (b->seq_ != landing.bodySeq) continue;
    if (b->Object().IsDestroying()) return;
    Collision hit;
    hit.point = landing.point;
    hit.normal = glm::vec3(0.0f, 1.0f, 0.0f);
    hit.relativeVelocity = landing.velocity;
    const ObjectHandle handle = b->Object().Handle();
    for (size_t i = 0;; ++i) {
      GameObject* object = handle.Get();  // a callback may load a scene
      if (!object || i >= object->Components().size()) return;
      auto* behaviour = dynamic_cast<Behaviour*>(object->Components()[i].get());
      if (behaviour && behaviour->IsActiveAndEnabled()) behaviour->OnCollisionEnter(hit);
    }
  }
}

void Physics::DeliverPair(const Event& e) {
  for (uint8_t side = 1; side <= 2; ++side) {
    const Pair* p = FindPair(e.pair);
    if (!p) return;
    Collider* self = Live(side == 1 ? p->a : p->b, side == 1 ? p->regA : p->regB);
    Collider* other = Live(side == 1 ? p->b : p->a, side == 1 ? p->regB : p->regA);
    if (!self || !other) return;
    if (e.kind == Report::kCollision) {
      Collision hit;
      hit.collider = other;
      hit.body = other->AttachedBody();
      hit.point = p->point;
      hit.normal = side == 1 ? p->normal : -p->normal;
      hit.relativeVelocity = side == 1 ? p->relativeVelocity : -p->relativeVelocity;
      SendCollision(self->Object(), hit, e.pair);
      continue;
    }
    SendTrigger(e.kind, *self, *other, &e.pair, side);
    if (e.kind != Report::kExit) continue;
    if (Pair* still = FindPair(e.pair); still && still->told == 0) {
      pairs_.erase(pairs_.begin() + (still - pairs_.data()));
    }
  }
}

// Calls the trigger report on every live behaviour of self's object. With `check`, the pair
// must still be known before each call (a callback may end it) and `side` (1 or 2) tracks who
// has heard the enter; without, it is an exit owed by a leaving volume.
void Physics::SendTrigger(Report kind, Collider& self, Collider& other, const Pair* check,
                          uint8_t side) {
  GameObject& object = self.Object();
  if (check) {
    Pair* p = FindPair(*check);
    if (!p) return;
    if (kind == Report::kEnter) {
      p->told |= side;
    } else if (!(p->told & side)) {
      return;  // this side never heard the enter
    } else if (kind == Report::kExit) {
      p->told &= ~side;
    }
  }
  if (object.IsDestroying()) return;
  const ObjectHandle handle = object.Handle();
  for (size_t i = 0;; ++i) {
    // A callback may end the pair, or load a scene and take the object with it.
    if (check && !FindPair(*check)) return;
    GameObject* live = handle.Get();
    if (!live || i >= live->Components().size()) return;
    auto* behaviour = dynamic_cast<Behaviour*>(live->Components()[i].get());
    if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
    switch (kind) {
      case Report::kEnter:
        behaviour->OnTriggerEnter(other);
        break;
      case Report::kStay:
        behaviour->OnTriggerStay(other);
        break;
      case Report::kExit:
        behaviour->OnTriggerExit(other);
        break;
      case Report::kCollision:
        break;
    }
  }
}

void Physics::SendCollision(GameObject& self, const Collision& collision, const Pair& check) {
  if (self.IsDestroying()) return;
  const ObjectHandle handle = self.Handle();
  for (size_t i = 0;; ++i) {
    if (!FindPair(check)) return;
    GameObject* live = handle.Get();
    if (!live || i >= live->Components().size()) return;
    auto* behaviour = dynamic_cast<Behaviour*>(live->Components()[i].get());
    if (behaviour && behaviour->IsActiveAndEnabled()) behaviour->OnCollisionEnter(collision);
  }
}

// ---- Queries ------------------------------------------------------------------------------

void Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                            std::vector<Collider*>& out) {
  out.clear();
  if (!(radius >= 0.0f)) return;
  const glm::vec3 r(radius);
  bullet_->VisitBox(center - r, center + r, [&](Collider* c) {
    if (!((layerMask >> c->Object().Layer()) & 1u)) return;
    if (SphereTouches(c->cached_, center, radius)) out.push_back(c);
  });
  std::sort(out.begin(), out.end(), [](const Collider* l, const Collider* r) {
    return l->seq_ < r->seq_;
  });
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, uint32_t layerMask) {
  if (!(radius >= 0.0f)) return false;
  bool found = false;
  const glm::vec3 r(radius);
  bullet_->VisitBox(center - r, center + r, [&](Collider* c) {
    if (found || !((layerMask >> c->Object().Layer()) & 1u)) return;
    found = SphereTouches(c->cached_, center, radius);
  });
  return found;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, RaycastHit& hit) {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return false;
  const glm::vec3 dir = direction / length;
  const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  const glm::vec3 to = origin + dir * reach;

  struct Visitor : btBroadphaseRayCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      Collider* c =
          BulletVolume::OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      if (!((mask >> c->Object().Layer()) & 1u)) return true;
      const float t = RayEntry(c->cached_, from, dir, reach);
      if (t < 0.0f) return true;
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
  for (int k = 0; k < 3; ++k) {
    visitor.m_rayDirectionInverse[k] = dir[k] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[k];
    visitor.m_signs[k] = visitor.m_rayDirectionInverse[k] < 0.0f;
  }
  visitor.m_lambda_max = reach;
  bullet_->broadphase.rayTest(btVector3(origin.x, origin.y, origin.z), btVector3(to.x, to.y, to.z),
                              visitor);
  if (!visitor.best) return false;
  hit.collider = visitor.best;
  hit.distance = visitor.bestT;
  hit.point = origin + dir * visitor.bestT;
  return true;
}

glm::vec3 Physics::ClosestPoint(const Collider& collider, const glm::vec3& point) {
  return ClosestPointOn(collider.WorldShape(), point);
}

}  // namespace engine
