#pragma once
// PlayerManager: the hero, its companions and the unit tables; chooses every unit's target.

#include "platform/scene/component.h"

namespace engine {
class FieldReader;
}

namespace game {

class UnitBace;

class PlayerManager : public engine::Behaviour {
 public:
  static PlayerManager* Instance();

  // Becomes the Instance unless one is set already.
  void Init();

  engine::Ref<UnitBace> hero;  // the player's hero, or none

  // The target the targeting rules give `unit` now, or nullptr.
  UnitBace* ChooseTarget(UnitBace& unit);

  void OnDestroy() override;
  void Read(const engine::FieldReader& /*fields*/) {}
};

}  // namespace game
