#pragma once
// BuffGhostAcidClawSkill: the blink's veil. While it lasts the bearer's trigger volume is in
// the game manager's canNotAtkList, so nothing may target or damage it. Each blink re-applies
// it, restarting its one second.

#include "buffs/buff_base.h"

namespace game {

class BuffGhostAcidClawSkill final : public BuffBase {
 protected:
  void BuffAdd() override;
  void BuffRemove() override;
};

}  // namespace game
