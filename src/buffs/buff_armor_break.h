#pragma once
// BuffArmorBreak: lowers the bearer's armour by a whole number of points per stack. Applied with
// one level at most, a stronger re-application adds only the difference, so the total is the
// strongest break received.

#include "buffs/buff_base.h"

namespace game {

class BuffArmorBreak : public BuffBase {
 public:
  int armor = -10;   // change per stack when the set-up value is 0
  int armorAll = 0;  // total applied

  void Read(const engine::FieldReader& fields);

 protected:
  void BuffAdd() override;
  void BuffRemove() override;

 private:
  // The break this buff stands at: its set-up value, or its own per-stack change without one.
  float Strength() const;
};

}  // namespace game
