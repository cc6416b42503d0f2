#pragma once
// FollowHeroCamera: keeps its object (the scene's main camera) above and behind the hero at a
// fixed angle, after all other frame work. The camera looks from `offset` (relative to the
// hero) toward `aim` (also relative to the hero); the angle never changes, only the position
// glides after the hero. It jumps to its place the first frame it sees a hero, and stays where it
// is while there is none (before the fight, after the hero has died and gone to the pool).

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace engine {
class FieldReader;
}

namespace game {

class FollowHeroCamera : public engine::Behaviour {
 public:
  FollowHeroCamera() : Behaviour(engine::kTickLateUpdate) {}

  glm::vec3 offset{0.0f, 16.0f, -11.0f};
  glm::vec3 aim{0.0f, 0.0f, 2.0f};
  // Fraction of the remaining distance closed per second of game time (clamped to the whole
  // distance per frame); 0 keeps the camera exactly in place over the hero.
  float speed = 4.0f;

  void LateUpdate() override;
  // Data: {"type": "FollowHeroCamera", "offset": [0, 16, -11], "aim": [0, 0, 2], "speed": 4}.
  void Read(const engine::FieldReader& fields);

 private:
  bool placed_ = false;  // false until the first frame with a hero
};

}  // namespace game
