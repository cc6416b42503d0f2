#pragma once
// Finds the 3D object a pointer ray points at, for pointer events on scene objects. The physics
// module provides the real one (a ray cast that includes trigger volumes); tests use fakes.

#include <cstdint>

#include "platform/camera/camera.h"

namespace engine {

class GameObject;

class PointerPicker {
 public:
  virtual ~PointerPicker() = default;
  // The object of the nearest volume the ray meets within `maxDistance`, on a layer whose bit
  // is set in `layerMask`; nullptr when none.
  virtual GameObject* Pick(const Ray& ray, float maxDistance, uint32_t layerMask) = 0;
};

}  // namespace engine
