#pragma once
// The component of type T on a node read from data, or none when the node or component is absent.

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace game {

template <class T>
engine::Ref<T> ComponentAt(const engine::ObjectHandle& node) {
  engine::GameObject* object = node.Get();
  return engine::Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

}  // namespace game
