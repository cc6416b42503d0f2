// The physics system's report delivery: ground landings, trigger and collision reports to the
// behaviours of both objects, robust against callbacks that switch volumes off, destroy objects
// or unload the scene.
#include "platform/physics/physics_bullet.h"

namespace engine {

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
    // A volume whose object awaits destruction (a scene unloaded in an earlier report of this
    // step) begins nothing: it reports only the exits owed for enters already told.
    if (e.kind != Report::kExit &&
        (self->Object().IsDestroying() || other->Object().IsDestroying())) {
      return;
    }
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

}  // namespace engine
