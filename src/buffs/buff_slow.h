#pragma once
// The two movement slows. Each stack is applied through SetMoveSpeedByMin, so stacked slows
// stop at the game's minimum speed and removal gives back exactly what was taken. The strength
// per stack is never overwritten by what a stack actually took: the pooled buff slows its next
// bearer in full.

#include "buffs/buff_base.h"

namespace game {

// A slow whose strength per stack is the set-up value (or -0.3 when the value is 0).
class BuffSlow : public BuffBase {
 public:
  float speed = -0.3f;    // change per stack when the set-up value is 0
  float speedAll = 0.0f;  // total actually applied

  void Read(const engine::FieldReader& fields);

 protected:
  void BuffAdd() override;
  void BuffRemove() override;
};

// The stronger slow of the dark aura; the set-up value is not used.
class BuffDarkAuraSlow : public BuffBase {
 public:
  float speed = -0.8f;    // change per stack
  float speedAll = 0.0f;  // total actually applied

  void Read(const engine::FieldReader& fields);

 protected:
  void BuffAdd() override;
  void BuffRemove() override;
};

}  // namespace game
