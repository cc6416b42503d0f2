#pragma once
// BuffSkel: each stack adds a fifth of the bearer's attack of that moment (so stacks compound)
// and 0.2 movement speed without a bound.

#include "buffs/buff_base.h"

namespace game {

class BuffSkel : public BuffBase {
 public:
  int attack = 0;            // attack added by the last stack
  const float speed = 0.2f;  // movement added per stack
  int attackAll = 0;
  float speedAll = 0.0f;

 protected:
  void BuffAdd() override;
  void BuffRemove() override;
};

}  // namespace game
