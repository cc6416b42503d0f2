#include "buffs/buff_armor_break.h"

#include "platform/data/field_reader.h"
#include "units/unit_bace.h"

namespace game {

void BuffArmorBreak::Read(const engine::FieldReader& fields) {
  BuffBase::Read(fields);
  fields.Read("armor", armor);
}

void BuffArmorBreak::BuffAdd() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  if (value != 0.0f) armor = static_cast<int>(value);
  bearer->armor += armor;
  armorAll += armor;
}

void BuffArmorBreak::BuffRemove() {
  if (UnitBace* bearer = my.Get()) bearer->armor -= armorAll;
  armorAll = 0;
}

}  // namespace game
