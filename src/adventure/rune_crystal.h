#pragma once
// RuneCrystal: a crystal standing in a room. The hero touching it is offered a rune choice
// (the quest manager's RuneAdd); the crystal shatters with a sound and a glow at the hero's
// feet and is gone. Other units pass through it.

#include "platform/scene/component.h"

namespace engine {
class Collider;
class FieldReader;
}  // namespace engine

namespace game {

class RuneCrystal : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void Read(const engine::FieldReader& /*fields*/) {}

 private:
  bool used_ = false;
};

}  // namespace game
