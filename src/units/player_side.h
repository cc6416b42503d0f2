#pragma once
// PlayerSide: what the folders below control ask of the player manager (PlayerManager,
// control/), which derives from it: who the hero is, whether the player's stick is moving it,
// the template of each unit kind, and the target a unit gets when it joins a side.

#include <map>
#include <string>

#include "core/enums/unit_name.h"
#include "platform/scene/component.h"

namespace game {

class UnitBace;

class PlayerSide : public engine::Behaviour {
 public:
  // The player manager once it has started; nullptr before and once it is destroyed.
  static PlayerSide* Current();

  UnitBace* Hero() const { return hero.Get(); }

  // Seconds the player's stick still counts as moving the hero; above 0 the AI leaves it alone.
  float isPlayerMove = 0.0f;
  std::map<UnitName, std::string> dicAllUnitName;  // kind -> template name

  // The target the targeting rules give `unit` now, or nullptr.
  virtual UnitBace* SetTargetForUnit(UnitBace* unit) = 0;
  // The hero's on-screen stick (and with it the skill buttons): hidden as the hero's death
  // begins, shown again when it is revived.
  virtual void ShowJoystick(bool shown) = 0;

  void OnDestroy() override;

 protected:
  using Behaviour::Behaviour;
  // Becomes Current unless another player manager is; false then.
  bool BecomeCurrent();

  engine::Ref<UnitBace> hero;
};

}  // namespace game
