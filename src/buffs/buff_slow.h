#pragma once
// The two movement slows. Each stack is applied through SetMoveSpeedByMin, so stacked slows
// stop at the game's minimum speed and removal gives back exactly what was taken.

#include "buffs/buff_base.h"

namespace game {

// A slow whose strength per stack is the set-up value (or -0.3 when the value is 0).
class BuffSlow : public BuffBase {
 public:
  float speed = -0.3f;    // change per stack; after a stack, the change actually applied
  float speedAll = 0.0f;  // total applied

  void Read(const engine::FieldReader& fields);

 protected:
  void BuffAdd() override;
  void BuffRemove() override;
};

// The stronger slow of the dark aura; the set-up value is not used.
class BuffDarkAuraSlow : public BuffBase {
 public:
  float speed = -0.8f;
  float speedAll = 0.0f;

  void Read(const engine::FieldReader& fields);

 protected:
  void BuffAdd() override;
  void BuffRemove() override;
};

}  // namespace game
