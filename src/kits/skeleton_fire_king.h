#pragma once
// SkeletonFireKing: the fire skeleton lord hero. Its attack is a red slash whose third blow in a
// row adds a fire cleave around it; its skill a fire blast on its target; its ultimate raises
// one to three skeleton warriors of its side (at most six alive per skill, the oldest retired
// first); its passive (BuffSkeletonFireKingPassive) heals it and leaves a burning field wherever
// one of its side dies.
//
// The operations read nothing of the SkeletonFireKing object they are bound to: a record copied
// to another unit works for that unit through its `my` argument.

#include "units/unit_bace.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class SkeletonFireKing : public UnitBace {
 public:
  // Most raised skeletons of one skill alive after a cast.
  static constexpr size_t kMaxRaised = 6;

  SkeletonFireKing() { unitName = UnitName::SkeletonFireKing; }

  // Runs the base, then fills the passive, attack, skill and ultimate slots with fresh records
  // bound to this unit's operations. The item slot keeps what it holds.
  void InitSkill(SkillUnit& skillSet) override;

  // A red slash of `attack` at the muzzle; when the blow just played ends a combo of three
  // (the record's combo index has wrapped to 0), also a fire cleave of 30 + 0.6 x magic around
  // the caster.
  void MyAttack(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // A magic fire blast of 60 + 0.7 x magic on the target, or 1 unit ahead without one.
  void MySkill(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // Raises 1 skeleton, 2 above power 0.3, 3 above 0.7, each within 3 units of the caster with
  // half the hit points of its kind, no regeneration and a drain of 10 per regeneration step.
  void MyUltimate(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // The passive's binding: creates (or re-applies) and removes the passive buff on `my`.
  void InitPassive(UnitBace* my, Skill& skill);
  void DesPassive(UnitBace* my, Skill& skill);
};

// Registers SkeletonFireKing and BuffSkeletonFireKingPassive.
void RegisterSkeletonFireKingKit(engine::ComponentRegistry& registry);

}  // namespace game
