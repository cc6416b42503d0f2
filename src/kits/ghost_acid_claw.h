#pragma once
// GhostAcidClaw: the ghost with acid claws. Its attack throws a green claw wave; its skill
// blinks it behind its target (or 6 units on) and leaves it untargetable for a second
// (BuffGhostAcidClawSkill); its ultimate leaves a corroding acid pool that strikes and breaks
// armour every second; its passive (BuffGhostAcidClawPassive) charges the claws every ten
// seconds, and after a blink, so that attacks throw an extra fan of waves.
//
// The operations read nothing of the GhostAcidClaw object they are bound to: a record copied to
// another unit (an item drawn by the hero) works for that unit through its `my` argument.

#include "units/unit_bace.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class GhostAcidClaw final : public UnitBace {
 public:
  GhostAcidClaw() { unitName = UnitName::GhostAcidClaw; }

  // Runs the base, then fills the passive, attack, skill and ultimate slots with fresh records
  // bound to this unit's operations. The item slot keeps what it holds.
  void InitSkill(SkillUnit& skillSet) override;

  // One claw wave along the caster's facing: `attack` per unit it passes, 2.5 short of the
  // skill's range.
  void MyAttack(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // The blink: 1 unit behind a target within the skill's range, else the skill's range towards
  // it (ahead without a target); then 1 s untargetable and the passive's boost.
  void MySkill(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // The acid pool: 5 s at the caster, striking every second for (2 x magic + 150) / 5 and
  // breaking armour by 40 for 2 s.
  void MyUltimate(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // The passive's binding: creates (or re-applies) and removes the claw buff on `my`.
  void InitPassive(UnitBace* my, Skill& skill);
  void DesPassive(UnitBace* my, Skill& skill);
};

// Registers GhostAcidClaw, BuffGhostAcidClawPassive and BuffGhostAcidClawSkill.
void RegisterGhostAcidClawKit(engine::ComponentRegistry& registry);

}  // namespace game
