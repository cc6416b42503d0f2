#pragma once
// BuffSkeletonFireKingPassive: the fire king's burning soul. While it lives on its bearer (from
// the passive's binding to its unbinding) every death on the bearer's side, the bearer's own
// included, heals the bearer by 30 and leaves effects.FireFieldRed where the unit fell: a 10 s
// field striking the enemies inside for 10 every 0.5 s.

#include "buffs/buff_base.h"

namespace game {

class BuffSkeletonFireKingPassive : public BuffBase {
 public:
  // `dead` is the unit of the bearer's side that died; nothing for a missing one.
  void BuffRun(UnitBace* dead) override;

 protected:
  void BuffFirstAdd() override;
  void BuffRemove() override;
};

}  // namespace game
