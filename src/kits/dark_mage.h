#pragma once
// DarkMage: the caster hero. Its attack is an exploding dark flame; its skill a barrage of
// piercing flames that push every unit they strike back along their path; its ultimate, a held
// cast, bursts around the mage and leaves a burning cone that lasts ten seconds per second held
// (plus two); its passive aura (BuffDarkMagePassive) slows the enemies near it every five
// seconds.
//
// The operations read nothing of the DarkMage object they are bound to: a record copied to
// another unit (an item drawn by the hero) works for that unit through its `my` argument.

#include "units/unit_bace.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

class DarkMage : public UnitBace {
 public:
  DarkMage() { unitName = UnitName::DarkMage; }

  // Runs the base, then fills the passive, attack, skill and ultimate slots with fresh records
  // bound to this unit's operations. The item slot keeps what it holds.
  void InitSkill(SkillUnit& skillSet) override;

  // The attack: bullets.DarkFlame from the muzzle with the caster's rotation, an Aoe flame of
  // `attack` at speed 10 that bursts on the first foe or 3 units short of the skill's range.
  void MyAttack(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // One barrage flame: a level Line flame of 120 + 0.7 x magic (times the event's power) over
  // the skill's range, flying along the caster's facing for power 1 and along the casting
  // hand otherwise; every unit it damages is pushed back by Backmove.
  void MySkill(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // Pushes `target` 3 units along the forward direction of `trs` (the flame that struck it),
  // playing its hit reaction. Nothing for a missing target.
  void Backmove(UnitBace* target, engine::Transform* trs);
  // The ultimate: a hemisphere burst of magic + 120 at the caster, then a cone that strikes
  // every 0.2 s for 15 + 0.05 x magic during 2 + 10 x the seconds held.
  void MyUltimate(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // The passive's binding: creates (or re-applies) and removes the aura buff on `my`.
  void InitPassive(UnitBace* my, Skill& skill);
  void DesPassive(UnitBace* my, Skill& skill);
};

// Registers DarkMage and BuffDarkMagePassive.
void RegisterDarkMageKit(engine::ComponentRegistry& registry);

}  // namespace game
