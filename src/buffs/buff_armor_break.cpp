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
  const int change = value != 0.0f ? static_cast<int>(value) : armor;
  bearer->armor += change;
  armorAll += change;
}

void BuffArmorBreak::BuffRemove() {
  if (UnitBace* bearer = my.Get()) bearer->armor -= armorAll;
  armorAll = 0;
}

}  // namespace game
