/*
 * Changes the bearer's armor when the buff is added and takes the sum of all changes back on
 * removal, so repeated adds are undone in one step.
 */
#include "buffs/buff_armor_break.h"

#include "platform/data/field_reader.h"
#include "units/unit_bace.h"
#include "units/unit_event_log.h"

namespace game {

void BuffArmorBreak::Read(const engine::FieldReader& fields) {
  BuffBase::Read(fields);
  fields.Read("armor", armor);
}

float BuffArmorBreak::Strength() const {
  return valueInEffect != 0.0f ? valueInEffect : static_cast<float>(armor);
}

void BuffArmorBreak::BuffAdd() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  // A nonzero value wins over armor and loses its fraction: -3.7 becomes -3.
  const int change = value != 0.0f ? static_cast<int>(value) : armor;
  bearer->armor += change;
  armorAll += change;
  LogArmorBreak(*bearer, owner.Get(), Strength(), change, armorAll);
}

void BuffArmorBreak::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->armor -= armorAll;
    LogArmorBreak(*bearer, owner.Get(), Strength(), -armorAll, 0);
  }
  armorAll = 0;
}

}  // namespace game
