#pragma once
// The main camera's followers. FollowPlayerAdventureScene (adventure scenes) keeps the camera
// 20 units above and 15 behind the hero, inside the room's limits during a battle and the map's
// limits between rooms. FollowPlayerVetircal (the lobby) only moves the camera forward and
// back. Both glide toward their wanted place after all other frame work and can shake the
// camera: the shake offsets it around the moving follow position. The camera's angle is the
// scene's; the followers only move it.

#include <glm/glm.hpp>

#include "core/camera_shake.h"
#include "platform/time/routine.h"

namespace engine {
class FieldReader;
}

namespace game {

// The follow and the shake both followers share.
class CameraFollower : public CameraShaker {
 public:
  float speed = 2.0f;  // fraction of the remaining way closed per second (clamped to 1/frame)
  glm::vec3 targetPos{0.0f};  // the wanted camera position
  engine::Transform* trs = nullptr;

  // Starts the shake routine: for `duration` seconds of physics steps, one random offset of up
  // to `magnitude` in x and y per frame. A new shake replaces a running one.
  void Shake(float duration, float magnitude) override;
  engine::Routine DoShake(float duration, float magnitude);
  // The camera's current shake offset (zero when still).
  const glm::vec3& ShakeOffset() const { return shakeOffset_; }

  void Awake() override;
  void OnDisable() override;

 protected:
  CameraFollower() : CameraShaker(engine::kTickLateUpdate) {}
  // Glides the follow position toward targetPos and puts the camera there plus the shake.
  void Glide();
  // Puts the follow position (and the camera) at `at` at once.
  void JumpTo(const glm::vec3& at);

 private:
  glm::vec3 followPos_{0.0f};
  glm::vec3 shakeOffset_{0.0f};
  engine::RoutineHandle shaking_;
};

class FollowPlayerAdventureScene : public CameraFollower {
 public:
  float z = 0.0f, x = 0.0f;  // the wanted camera z and x of this late frame
  float zMin = -1e9f, zMax = 1e9f, xMin = -1e9f, xMax = 1e9f;

  // Next to the hero at once (5 above, 3 behind); the follow then glides out.
  void Init();
  // The current room's limits (the map manager's room offsets about the room's centre).
  void InRoom();
  // The map's limits.
  void InMap();

  void Awake() override;
  void LateUpdate() override;
  // Data: "speed".
  void Read(const engine::FieldReader& fields);
};

class FollowPlayerVetircal : public CameraFollower {
 public:
  float z = 0.0f;
  float zMin = -17.0f, zMax = -1.0f;

  void LateUpdate() override;
  // Data: "speed", "zMin", "zMax".
  void Read(const engine::FieldReader& fields);
};

}  // namespace game
