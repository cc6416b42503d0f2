#pragma once
// SkillMoveBase: the unit's dash mover. Idle until a dash starts; the dash itself is added with
// the dash movement.

#include "platform/scene/component.h"

namespace game {

class SkillMoveBase : public engine::Behaviour {
 public:
  bool start = false;  // a dash is in progress
  float dis = 0.0f;    // distance covered by the dash so far

  // Ends the dash now (also when the unit goes back to the pool).
  void ExitMove();
};

}  // namespace game
