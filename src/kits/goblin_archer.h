#pragma once
// GoblinArcher: the archer hero. A long-range arrow, a heavy piercing shot fired while leaping
// away, a magic arrow whose damage grows with the charges its landed attacks earn, and a passive
// that every ten seconds primes the next attack or skill to fire twice.
//
// The charges live in the ultimate's record and are fed by BuffGoblinArcherUltimate; the double
// shot is BuffGoblinArcherPassive. Both buffs are created by the records' set-up bindings when the
// unit is initialised and leave with the unit.

#include "units/unit_bace.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class GoblinArcher final : public UnitBace {
 public:
  GoblinArcher() { unitName = UnitName::GoblinArcher; }

  // The base set-up, then the passive, attack, skill and ultimate records with their operations
  // bound to this unit. The item slot is left as it is.
  void InitSkill(SkillUnit& skillSet) override;

  // The skill operations, run at the hit event of their cast (and once more by a primed passive).
  // One arrow: bullets.ArrowGoblinArcher, single target, `attack` at speed 20 over 13 units.
  void MyAttack(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // The heavy arrow: a piercing line of `attack` + 20 over the skill's range, and a 4-unit leap
  // opposite to it through units and scenery. An assisted cast turns the archer round first (not
  // on the repeated shot), so it leaps towards the chosen direction; otherwise it faces its target.
  void MySkill(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // The magic arrow: a piercing line of (70 + 0.85 x magic) x (1 + 0.6 x charges / max charges)
  // magic damage at speed 30; the charges are spent.
  void MyUltimate(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // The passive's hit event: primes the double shot when the passive buff waits for it.
  void MyPassive(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);

  // Set-up and release bindings of the passive and ultimate records: they create the buffs on
  // `my` and take them off again.
  void InitPassive(UnitBace* my, Skill& skill);
  void DesPassive(UnitBace* my, Skill& skill);
  void InitUltimate(UnitBace* my, Skill& skill);
  void DesUltimate(UnitBace* my, Skill& skill);
};

// Registers GoblinArcher and its two buff classes under their class names. Idempotent.
void RegisterGoblinArcherKit(engine::ComponentRegistry& registry);

}  // namespace game
