#pragma once
// SkeletonIceWarrior and SkeletonLithingArcher: skeletons of the family that attack with the
// flame dash, running forward behind a dark flame of their own.

#include "kits/family_unit.h"

namespace game {

// The flame dash: weapon sound; bullets.DarkFlame at the caster's position and rotation, levelled
// (local Euler x 0), set off as a line flame of `attack` magic damage at speed 5 over
// skill.spellDistance that passes scenery, starting with i_DarkFlame, striking with i_DarkFlame
// and ending with o_DarkFlame_small; then the caster dashes forward the same distance at the same
// speed, dealing no damage itself and stopping at scenery.
void FlameDash(UnitBace* my, Skill& skill, SkillPara& skillPara);

class SkeletonIceWarrior final : public FamilyUnit {
 public:
  SkeletonIceWarrior() : FamilyUnit(UnitName::SkeletonIceWarrior) {}
  void MyAttack(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara) override;
};

class SkeletonLithingArcher final : public FamilyUnit {
 public:
  SkeletonLithingArcher() : FamilyUnit(UnitName::SkeletonLithingArcher) {}
  void MyAttack(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara) override;
};

}  // namespace game
