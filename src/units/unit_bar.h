#pragma once
// UnitBar: what the player's side (control/) asks of a bar that floats over a unit and shows its
// hit points and mana. The bar itself (NpcBarBase, ui/) derives from it and sits on the bar
// template's root object.

#include "platform/scene/component.h"

namespace game {

class UnitBace;

class UnitBar : public engine::Behaviour {
 public:
  // Starts showing `target` (none is ignored); also when the bar moves on to a new unit.
  virtual void InitTarget(UnitBace* target) = 0;
  // Stops, clears the player manager's reference to this bar and parks the bar in the pool.
  virtual void DestroyNpcBarByPool() = 0;

 protected:
  using Behaviour::Behaviour;
};

}  // namespace game
