/*
 * Answers a pick with one physics ray cast, returning the object that owns the collider hit, or
 * null when there is none.
 */
#include "platform/input/physics_picker.h"

#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"

namespace engine {

GameObject* PhysicsPicker::Pick(const Ray& ray, float maxDistance, uint32_t layerMask) {
  Physics* physics = world_.Find<Physics>();
  RaycastHit hit;
  if (!physics || !physics->Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit)) {
    return nullptr;
  }
  return hit.collider ? &hit.collider->Object() : nullptr;
}

}  // namespace engine
