/*
 * Turns the table rows of one unit kind into live skill records and, at cast time, routes each
 * cast back to the shared operation those rows name. InitSkill binds a record to a virtual method
 * of this unit; the base version of that method goes through Forward, which looks the row up again
 * by slot. An override in a derived kind therefore takes effect without touching the binding.
 */
#include "kits/family_unit.h"

#include <memory>

#include "kits/common_skills_manager.h"

namespace game {

// rows_ is a view that owns nothing, so the family table has to outlive the unit.
FamilyUnit::FamilyUnit(UnitName kind) : kind_(kind), rows_(FamilyRowsOf(kind)) {
  unitName = kind;  // a template may leave it out
}

void FamilyUnit::InitSkill(SkillUnit& skillSet) {
  UnitBace::InitSkill(skillSet);
  for (const FamilySkillRow& row : rows_) {
    SkillRow record = FamilySkill(row);
    // The record arrives without an operation, so it is bound before RenewSkill receives it.
    record.skill = OperationFor(row.slot);
    switch (row.slot) {
      case SkillAni::attack:
        RenewSkill(skillSet.attack, record);
        break;
      case SkillAni::skill:
        RenewSkill(skillSet.skill, record);
        break;
      case SkillAni::ultimate:
        RenewSkill(skillSet.ultimate, record);
        break;
      default:  // the family fills no other slot
        break;
    }
  }
}

SkillOperation FamilyUnit::OperationFor(SkillAni slot) {
  switch (slot) {
    case SkillAni::attack:
      return SkillOperation::Of<&FamilyUnit::MyAttack>(this);
    case SkillAni::skill:
      return SkillOperation::Of<&FamilyUnit::MySkill>(this);
    case SkillAni::ultimate:
      return SkillOperation::Of<&FamilyUnit::MyUltimate>(this);
    default:
      return {};
  }
}

void FamilyUnit::MyAttack(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara) {
  Forward(SkillAni::attack, my, target, skill, skillPara);
}

void FamilyUnit::MySkill(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara) {
  Forward(SkillAni::skill, my, target, skill, skillPara);
}

void FamilyUnit::MyUltimate(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara) {
  Forward(SkillAni::ultimate, my, target, skill, skillPara);
}

void FamilyUnit::Forward(SkillAni slot, UnitBace* my, UnitBace* target, Skill& skill,
                         SkillPara& skillPara) {
  for (const FamilySkillRow& row : rows_) {
    // The first row with this slot and an operation wins. A slot whose rows all have a null
    // operation does nothing here, so its kind needs an override.
    if (row.slot == slot && row.operation) {
      (CommonSkillsManager::Instance().*row.operation)(my, target, skill, skillPara);
      return;
    }
  }
}

}  // namespace game
