#include "platform/scene/handle.h"

#include "platform/scene/world.h"

namespace engine {

GameObject* ObjectHandle::Get() const {
  if (!id_ || !World::HasCurrent()) return nullptr;
  return World::Current().Resolve(id_);
}

}  // namespace engine
