#pragma once
// The default 3D picker: the physics system's ray cast, trigger volumes included. Without a
// Physics system in the world it finds nothing (it never creates one).

#include "platform/input/pointer_picker.h"

namespace engine {

class World;

class PhysicsPicker : public PointerPicker {
 public:
  explicit PhysicsPicker(World& world) : world_(world) {}
  GameObject* Pick(const Ray& ray, float maxDistance, uint32_t layerMask) override;

 private:
  World& world_;
};

}  // namespace engine
