/*
 * Looks the shaker up on the main camera at each call, so a change of camera needs no
 * registration.
 */
#include "core/camera_shake.h"

#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"

namespace game {

void ShakeMainCamera(float duration, float magnitude) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  if (auto* shaker = camera->Object().GetComponent<CameraShaker>()) {
    shaker->Shake(duration, magnitude);
  }
}

}  // namespace game
