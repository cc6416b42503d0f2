#pragma once
// DeathKnightBlock: a block monster of the family whose attack is its own melee strike.

#include "kits/family_unit.h"

namespace game {

class DeathKnightBlock final : public FamilyUnit {
 public:
  DeathKnightBlock() : FamilyUnit(UnitName::DeathKnightBlock) {}

  // The strike: weapon sound; no target stops; the target must stand less than 90 degrees off
  // the facing and within attackDistance of the caster (measured to its volume's surface); then
  // a blue hit spark at its beHitPos and skillPara.power x attack of attack damage.
  void MyAttack(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara) override;
};

}  // namespace game
