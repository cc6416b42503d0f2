// The skill timer of a unit, run every invokeLoopTime. Cooldowns, combo windows, held casts and
// charges are counted here once the casting machinery is in place; until then it counts down
// the time since the last cast.

#include <algorithm>

#include "units/unit_bace.h"

namespace game {

void UnitBace::SkillTimer() {
  const GameManager* gm = GameManager::Instance();
  const float step = gm ? gm->invokeLoopTime : 0.1f;
  lastSkillTimer = std::max(0.0f, lastSkillTimer - step);
}

}  // namespace game
