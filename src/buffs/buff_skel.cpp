/*
 * Adds attack and movement speed per stack and sums both, so that removal subtracts those sums
 * instead of working out a share of an attack that has since grown.
 */
#include "buffs/buff_skel.h"

#include "units/unit_bace.h"

namespace game {
namespace {
constexpr float kAttackShare = 0.2f;
}

void BuffSkel::BuffAdd() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  // The cast drops the fraction: attack 14 adds 2, not 2.8.
  attack = static_cast<int>(static_cast<float>(bearer->attack) * kAttackShare);
  bearer->attack += attack;
  bearer->SetMoveSpeed(bearer->MoveSpeed() + speed);
  attackAll += attack;
  speedAll += speed;
}

void BuffSkel::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->attack -= attackAll;
    bearer->SetMoveSpeed(bearer->MoveSpeed() - speedAll);
  }
  attackAll = 0;
  speedAll = 0.0f;
}

}  // namespace game
