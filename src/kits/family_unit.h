#pragma once
// FamilyUnit: the common base of the unit kinds without a kit. A kind only names itself; its
// skill records come from its rows of the family table each time the unit is set up, so a unit
// taken again from the pool starts with fresh records and timers at zero. Slots without a row
// keep the records they hold.
//
// MyAttack, MySkill and MyUltimate are the skill operations bound to the attack, skill and
// ultimate records; each forwards its four arguments unchanged to the shared operation its row
// names. Kinds with an operation of their own override the matching one.

#include <span>

#include "kits/family_roster.h"
#include "units/unit_bace.h"

namespace game {

class FamilyUnit : public UnitBace {
 public:
  // The kind's rows in the family table (empty outside the family).
  std::span<const FamilySkillRow> Rows() const { return rows_; }
  UnitName Kind() const { return kind_; }

  void InitSkill(SkillUnit& skillSet) override;

  virtual void MyAttack(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  virtual void MySkill(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  virtual void MyUltimate(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);

 protected:
  explicit FamilyUnit(UnitName kind);

 private:
  // Runs the shared operation of the kind's row for `slot`; nothing when the row has none.
  void Forward(SkillAni slot, UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  SkillOperation OperationFor(SkillAni slot);

  UnitName kind_;
  std::span<const FamilySkillRow> rows_;
};

}  // namespace game
