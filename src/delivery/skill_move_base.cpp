#include "delivery/skill_move_base.h"

namespace game {

void SkillMoveBase::ExitMove() {
  start = false;
  dis = 0.0f;
}

}  // namespace game
