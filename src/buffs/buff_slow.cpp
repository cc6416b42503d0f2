#include "buffs/buff_slow.h"

#include "platform/data/field_reader.h"
#include "units/unit_bace.h"

namespace game {

void BuffSlow::Read(const engine::FieldReader& fields) {
  BuffBase::Read(fields);
  fields.Read("speed", speed);
}

void BuffSlow::BuffAdd() {
  if (value != 0.0f) speed = value;
  speed = SetMoveSpeedByMin(speed);
  speedAll += speed;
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
  speed = SetMoveSpeedByMin(speed);
  speedAll += speed;
}

void BuffDarkAuraSlow::BuffRemove() {
  if (UnitBace* bearer = my.Get()) bearer->SetMoveSpeed(bearer->MoveSpeed() - speedAll);
  speedAll = 0.0f;
}

}  // namespace game
