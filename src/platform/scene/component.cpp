/*
 * Passes component and behaviour calls on to the owning object and its world, which holds the
 * scheduled calls and routines. Operations are looked up by name in the class's table, and an
 * unknown name makes a call return false or do nothing. These methods go through owner_, so the
 * component must already be attached to an object.
 */
#include "platform/scene/component.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

Transform& Component::Trans() const {
  return owner_->Trans();
}
ObjectHandle Component::Handle() const {
  return owner_->Handle();
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive or dying object only the flag changes; the world is not told.
  if (!owner_->ActiveInHierarchy() || owner_->IsDestroying()) return;
  if (enabled) {
    owner_->GetWorld().EnableComponent(*this);
  } else {
    owner_->GetWorld().DisableComponent(*this);
  }
}

// The empty table a behaviour uses when its class does not override Operations.
const OperationTable& Behaviour::ClassOperations() {
  static const OperationTable table(nullptr, {});
  return table;
}

bool Behaviour::CallOperation(std::string_view name, std::string_view argument) {
  const Operation* op = Operations().Find(name);
  if (!op) return false;
  op->fn(*this, argument);
  return true;
}

bool Behaviour::Invoke(std::string_view operation, float delay) {
  const Operation* op = Operations().Find(operation);
  if (!op) return false;
  World& w = Object().GetWorld();
  // CallTime keeps chained delays exact: a call due at 1.0 but run at 1.02 that invokes with delay
  // 0.5 schedules for 1.5, not 1.52. The negative period marks a single call.
  w.Calls().Schedule(*this, *op, w.Calls().CallTime(w.Time().Now()) + delay, -1.0f);
  return true;
}

bool Behaviour::InvokeRepeating(std::string_view operation, float firstDelay, float period) {
  const Operation* op = Operations().Find(operation);
  if (!op) return false;
  World& w = Object().GetWorld();
  w.Calls().Schedule(*this, *op, w.Calls().CallTime(w.Time().Now()) + firstDelay, period);
  return true;
}

void Behaviour::CancelInvoke() {
  Object().GetWorld().Calls().Cancel(*this);
}

void Behaviour::CancelInvoke(std::string_view operation) {
  if (const Operation* op = Operations().Find(operation)) {
    Object().GetWorld().Calls().Cancel(*this, *op);
  }
}

bool Behaviour::IsInvoking(std::string_view operation) const {
  const Operation* op = Operations().Find(operation);
  return op && Object().GetWorld().Calls().IsPending(*this, op);
}

bool Behaviour::IsInvoking() const {
  // A null operation asks about any pending call of this behaviour.
  return Object().GetWorld().Calls().IsPending(*this, nullptr);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return Object().GetWorld().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& routine) {
  Object().GetWorld().Routines().Stop(routine);
}

void Behaviour::StopAllRoutines() {
  Object().GetWorld().Routines().StopAll(*this);
}

}  // namespace engine
