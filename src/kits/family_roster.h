#pragma once
// The skill table of the unit family: every kind without a kit of its own fills its attack slot,
// and a few also their skill or ultimate slot, from one row each. A row names the shared skill
// operation the slot runs; rows whose operation is empty run one of the kind's own operations.
//
// Rows are ordered by kind (the `UnitName` value) and, within a kind, in the order the records
// are created.

#include <span>

#include "core/enums/ai_type.h"
#include "core/enums/skill_kinds.h"
#include "core/enums/skill_name.h"
#include "core/enums/unit_name.h"
#include "kits/kit_support.h"
#include "units/skill.h"

namespace game {

class CommonSkillsManager;
class UnitBace;

using CommonOperation = void (CommonSkillsManager::*)(UnitBace*, UnitBace*, Skill&, SkillPara&);

struct FamilySkillRow {
  UnitName kind;
  SkillAni slot;
  SkillName skillName;
  AiType aiType;
  float spellDistance;
  int max;
  float coolTime;
  CommonOperation operation;  // nullptr: the kind's own operation
};

// Every row of the family, ordered by kind.
std::span<const FamilySkillRow> FamilyRoster();
// The rows of one kind, in creation order; empty for a kind outside the family.
std::span<const FamilySkillRow> FamilyRowsOf(UnitName kind);
// The kinds of the family, each once, ordered by value.
std::span<const UnitName> FamilyKinds();
// A fresh record for the row: the skill defaults with the row's values, a click cast animated by
// the row's slot, and no operation bound.
SkillRef MakeFamilySkill(const FamilySkillRow& row);
// The same as a row of the kits' skill tables.
SkillRow FamilySkill(const FamilySkillRow& row);

}  // namespace game
