#pragma once
// BuffBaku: the Firebust mark. It slows its bearer's attacks and movement; while it lasts, every
// attack by the unit that set the mark deals a small extra hit, and that unit's first magic hit
// detonates the mark for a larger one and ends it.

#include "buffs/buff_base.h"

namespace game {

class BuffBaku : public BuffBase {
 public:
  // The name under which the mark sits in its bearer's buff map.
  static constexpr const char* kMapName = "FirebustSparkles";

  float attackSpeed = -0.5f;  // changes per stack
  float speed = -0.5f;
  float attackSpeedAll = 0.0f;  // totals actually applied (a stack stops at the floor)
  float speedAll = 0.0f;

  // The bearer was hit by an attack: the marker's attacks deal 3 + 0.2 x its magic more.
  void BuffRun(UnitBace* attacker) override;
  // The bearer was hit by magic: the marker's magic ends the mark for 6 + 0.5 x its magic.
  void BuffRunSkill(UnitBace* attacker);

  void Read(const engine::FieldReader& fields);

 protected:
  void BuffAdd() override;
  void BuffRemove() override;

 private:
  // The unit that applied the bearer's mark, or nullptr.
  UnitBace* Marker() const;
};

}  // namespace game
