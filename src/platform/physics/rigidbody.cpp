/*
 * Registers a body with its world's Physics while enabled; disabling tolerates a world that has
 * none.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics.h"

namespace engine {

void Rigidbody::OnEnable() {
  Object().GetWorld().Get<Physics>().Register(*this);
}

void Rigidbody::OnDisable() {
  if (Physics* physics = Object().GetWorld().Find<Physics>()) physics->Unregister(*this);
}

}  // namespace engine
