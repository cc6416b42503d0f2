#pragma once
// CameraShaker: a camera follower that can shake the camera it sits on. Heavy hits ask for a
// shake of the main camera through ShakeMainCamera, without knowing which follower the scene
// uses (the adventure's room follower, the lobby's); a scene whose main camera has none does
// not shake.

#include <cstdint>

#include "platform/scene/component.h"

namespace game {

class CameraShaker : public engine::Behaviour {
 public:
  // Offsets the camera randomly by up to `magnitude` world units for `duration` seconds.
  virtual void Shake(float duration, float magnitude) = 0;

 protected:
  explicit CameraShaker(uint32_t ticks) : Behaviour(ticks) {}
};

// Shakes the follower on the main camera, when it has one.
void ShakeMainCamera(float duration, float magnitude);

}  // namespace game
