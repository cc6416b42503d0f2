// The damage operation of a unit. For now it only applies the amount: a heal adds hit points up
// to the maximum, any other event takes them down to zero. The damage rules (gates, dodge,
// critical hits, armour, hooks, death) come next.

#include <algorithm>

#include "units/unit_bace.h"

namespace game {

void UnitBace::TakeDamage(int damage, UnitBace* /*attacker*/, DamageType type) {
  if (damage <= 0) return;
  if (type == DamageType::heal) {
    SetHp(std::min(hpMax, Hp() + damage));
  } else {
    SetHp(std::max(0, Hp() - damage));
  }
}

}  // namespace game
