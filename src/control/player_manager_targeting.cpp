// Target choice for a unit. The targeting rules are not in place yet: no unit is given a target.

#include "control/player_manager.h"

namespace game {

UnitBace* PlayerManager::ChooseTarget(UnitBace& /*unit*/) {
  return nullptr;
}

}  // namespace game
