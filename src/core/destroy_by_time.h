#pragma once
// DestroyByTime: destroys its scene object outright (not pooled) once its lifetime has run out.

#include "platform/scene/component.h"

namespace engine {
class FieldReader;
}

namespace game {

class DestroyByTime : public engine::Behaviour {
 public:
  DestroyByTime() : Behaviour(engine::kTickUpdate) {}

  float lifetime = 1.0f;  // seconds of game time left

  void Update() override;
  // Data: {"type": "DestroyByTime", "lifetime": 2}.
  void Read(const engine::FieldReader& fields);
};

}  // namespace game
