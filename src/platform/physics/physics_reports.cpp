// The physics system's report delivery: ground landings, trigger and collision reports to the
// behaviours of both objects, robust against callbacks that switch volumes off, destroy objects
// or unload the scene.
#include "platform/physics/physics_bullet.h"

namespace engine {

namespace {

uint8_t HearingFor(uint8_t kind) {
  constexpr uint8_t kBits[] = {kHearsTriggerEnter, kHearsTriggerStay, kHearsTriggerExit,
                               kHearsCollision};
  return kBits[kind];
}

}  // namespace

void Physics::Deliver() {
  for (const Landing& l : landings_) DeliverLanding(l);
  for (size_t i = 0; i < events_.size(); ++i) DeliverPair(events_[i]);
  if (std::erase_if(pairs_, [](const Pair& p) { return p.ended; }) > 0) ++pairsVersion_;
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
      if (!object || i >= object->ReportListeners().size()) return;
      Behaviour* behaviour = object->ReportListeners()[i];
      if ((behaviour->Hearing() & kHearsCollision) && behaviour->IsActiveAndEnabled()) {
        behaviour->OnCollisionEnter(hit);
      }
    }
  }
}

void Physics::DeliverPair(Event& e) {
  for (uint8_t side = 1; side <= 2; ++side) {
    const Pair* p = PairOf(e);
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
      const Contact& c = contacts_[p->contact];
      Collision hit;
      hit.collider = other;
      hit.body = other->AttachedBody();
      hit.point = c.point;
      hit.normal = side == 1 ? c.normal : -c.normal;
      hit.relativeVelocity = side == 1 ? c.relativeVelocity : -c.relativeVelocity;
      SendCollision(self->Object(), hit, e);
      continue;
    }
    SendTrigger(e.kind, *self, *other, &e, side);
  }
}

// Calls the trigger report on every live behaviour of self's object that takes it. With
// `check`, the pair must still be known before each call (a callback may end it; it is looked
// up again only when the pair list changed) and `side` (1 or 2) tracks who has heard the
// enter; without, it is an exit owed by a leaving volume.
void Physics::SendTrigger(Report kind, Collider& self, Collider& other, Event* check,
                          uint8_t side) {
  GameObject& object = self.Object();
  if (check) {
    Pair* p = PairOf(*check);
    if (!p) return;
    if (kind == Report::kEnter) {
      p->told |= side;
    } else if (!(p->told & side)) {
      return;  // this side never heard the enter
    } else if (kind == Report::kExit) {
      p->told &= ~side;
    }
  }
  if (object.IsDestroying() || object.LiveReportListeners() == 0) return;
  const uint8_t wanted = HearingFor(static_cast<uint8_t>(kind));
  const ObjectHandle handle = object.Handle();
  for (size_t i = 0;; ++i) {
    // A callback may end the pair, or load a scene and take the object with it.
    if (check && !PairOf(*check)) return;
    GameObject* live = handle.Get();
    if (!live || i >= live->ReportListeners().size()) return;
    Behaviour* behaviour = live->ReportListeners()[i];
    if (!(behaviour->Hearing() & wanted) || !behaviour->IsActiveAndEnabled()) continue;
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

void Physics::SendCollision(GameObject& self, const Collision& collision, Event& check) {
  if (self.IsDestroying() || self.LiveReportListeners() == 0) return;
  const ObjectHandle handle = self.Handle();
  for (size_t i = 0;; ++i) {
    if (!PairOf(check)) return;
    GameObject* live = handle.Get();
    if (!live || i >= live->ReportListeners().size()) return;
    Behaviour* behaviour = live->ReportListeners()[i];
    if ((behaviour->Hearing() & kHearsCollision) && behaviour->IsActiveAndEnabled()) {
      behaviour->OnCollisionEnter(collision);
    }
  }
}

}  // namespace engine
