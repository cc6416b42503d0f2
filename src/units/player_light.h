#pragma once
// PlayerLight: the light that goes with the hero in the darker stage scenes. Every enemy 6 units
// or more from the hero is hidden as if it stood in grass nobody else stands in; coming within
// range releases it. The light keeps its place in the scene as its offset from the hero and
// follows the hero every physics step (it stays a scene object, removed with its scene).
//
// An enemy on the list that dies or is parked is forgotten without telling it (parking cleared
// its grass state); taken from the pool again it is a new unit to the light.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/component.h"

namespace engine {
class FieldReader;
}

namespace game {

class UnitBace;

class PlayerLight : public engine::Behaviour {
 public:
  PlayerLight() : Behaviour(engine::kTickFixedUpdate) {}

  float viewRamge = 6.0f;  // sight radius, world units
  engine::Transform* trs = nullptr;

  // An enemy this light has hidden and not yet released, in the life it was hidden in.
  struct Hidden {
    engine::Ref<UnitBace> unit;
    uint32_t lifeId = 0;
  };
  const std::vector<Hidden>& enemyHIdeList() const { return hidden_; }

  void Awake() override;
  void FixedUpdate() override;
  // Data: "viewRamge" (> 0).
  void Read(const engine::FieldReader& fields);

 private:
  bool Listed(const UnitBace& unit) const;
  void Forget(const UnitBace& unit);

  std::vector<Hidden> hidden_;
  glm::vec3 offset_{0.0f};
};

}  // namespace game
