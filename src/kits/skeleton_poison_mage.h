#pragma once
// SkeletonPoisonMage: the skeleton necromancer hero. Its attack is a piercing poison ball; its
// skill raises skeleton warriors at half strength (four at most: a fifth retires the oldest);
// its ultimate is a poison explosion that hurts more for every stack of the mage's own gas on
// a victim, and its cooldown loses 10 s with every death on the field
// (BuffSkeletonPoisonMageUltimate); its passive plants a spreading poison gas on the weakest
// unit nearby every 8 s (BuffSkeletonPoisonMagePassive), which heals the mage's side and
// poisons the other.
//
// The operations read nothing of the object they are bound to: a record copied to another unit
// (an item drawn by the hero) works for that unit through its `my` argument.

#include "units/unit_bace.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class SkeletonPoisonMage : public UnitBace {
 public:
  SkeletonPoisonMage() { unitName = UnitName::SkeletonPoisonMage; }

  // Runs the base, then fills the passive, attack, skill and ultimate slots with fresh records
  // bound to this unit's operations. The item slot keeps what it holds.
  void InitSkill(SkillUnit& skillSet) override;

  // The attack: bullets.PoisonFlame from the muzzle with the caster's rotation, a Line ball of
  // `attack` at speed 10 over the skill's range that passes through every foe it meets.
  void MyAttack(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // Raises one SkeletonAngry within 2 units of the caster, on its side and owned by it, with
  // half the attack and no regeneration; recorded in the skill's effList.
  void MySkill(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // The explosion: effects.PoisonBlast at the caster, a cylinder of height 2 dealing GetDamage
  // magic damage to each unit it strikes.
  void MyUltimate(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // The explosion's damage to `target`: 50 + 30 per stack of gas planted by the attacker's side,
  // plus the attacker's magic. 0 without an attacker.
  static float GetDamage(UnitBace* attacker, UnitBace* target);

  // The bindings: the gas-planting passive buff and the cooldown buff of the ultimate.
  void InitPassive(UnitBace* my, Skill& skill);
  void DesPassive(UnitBace* my, Skill& skill);
  void InitUltimate(UnitBace* my, Skill& skill);
  void DesUltimate(UnitBace* my, Skill& skill);
};

// Registers SkeletonPoisonMage and its three buff classes.
void RegisterSkeletonPoisonMageKit(engine::ComponentRegistry& registry);

}  // namespace game
