/*
 * Applies two movement slows that differ in where a stack's strength comes from; both subtract the
 * summed change on removal.
 */
#include "buffs/buff_slow.h"

#include "platform/data/field_reader.h"
#include "units/unit_bace.h"

namespace game {

void BuffSlow::Read(const engine::FieldReader& fields) {
  BuffBase::Read(fields);
  fields.Read("speed", speed);
}

void BuffSlow::BuffAdd() {
  // At the highest level a stronger re-application passes only the difference: going from -0.3 to
  // -0.5 arrives here as -0.2.
  speedAll += SetMoveSpeedByMin(value != 0.0f ? value : speed);
}

void BuffSlow::BuffRemove() {
  if (UnitBace* bearer = my.Get()) bearer->SetMoveSpeed(bearer->MoveSpeed() - speedAll);
  speedAll = 0.0f;
}

void BuffDarkAuraSlow::Read(const engine::FieldReader& fields) {
  BuffBase::Read(fields);
  fields.Read("speed", speed);
}

void BuffDarkAuraSlow::BuffAdd() {
  speedAll += SetMoveSpeedByMin(speed);
}

void BuffDarkAuraSlow::BuffRemove() {
  if (UnitBace* bearer = my.Get()) bearer->SetMoveSpeed(bearer->MoveSpeed() - speedAll);
  speedAll = 0.0f;
}

}  // namespace game
