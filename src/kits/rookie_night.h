#pragma once
// RookieNight: the sword hero. A blue slash; a defensive stance that cuts incoming damage while
// its looping animation keeps firing and ends in a shock wave; a red slash that becomes a
// flying blade when hits taken have charged it; and a passive that cheats death once every
// three minutes. Everything else (statistics, casting, damage, AI) is the shared unit
// machinery; the records are rebuilt on every set-up, so a unit taken again from the pool
// starts with fresh charges and cooldowns.

#include "units/unit_bace.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class RookieNight final : public UnitBace {
 public:
  RookieNight() { unitName = UnitName::RookieNight; }

  // The passive, attack, skill and ultimate records, bound to this unit. The item slot is left
  // to whoever fills it.
  void InitSkill(SkillUnit& skillSet) override;

  // Skill operations, run at the hit event of their cast.
  // The blue slash area: `attack` physical damage in front of the weapon hand.
  void MyAttack(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // Starts or renews the stance buff; the stance ends 1 s after the last renewal.
  void MySkill(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // 120 + 1.5 x magic magic damage: a red slash area, or with charge a piercing blade flying
  // 2.5 units per charge, which spends the charge.
  void MyUltimate(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // The revival animation's hit: starts the protected phase if the passive is ready.
  void MyPassive(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);

  // Set-up and tear-down of the passive and ultimate buffs (the records' inIt / desIt).
  void InitPassive(UnitBace* my, Skill& skill);
  void DesPassive(UnitBace* my, Skill& skill);
  void InitUltimate(UnitBace* my, Skill& skill);
  void DesUltimate(UnitBace* my, Skill& skill);
};

// Registers the hero's class and its three buff classes under their class names.
void RegisterRookieNightKit(engine::ComponentRegistry& registry);

}  // namespace game
