/*
 * Looks the id up in the current world, then rejects an object whose life number has moved on.
 */
#include "platform/scene/handle.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

GameObject* ObjectHandle::Get() const {
  if (!id_ || !World::HasCurrent()) return nullptr;
  GameObject* object = World::Current().Resolve(id_);
  return object && (life_ == 0 || object->Life() == life_) ? object : nullptr;
}

}  // namespace engine
