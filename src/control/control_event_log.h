#pragma once
// Event log records of the AI and the player's side: a unit joining the fight, a cast the AI
// decided, and a new target. Nothing is built unless the log is on.

namespace game {

class UnitBace;
struct Skill;

void LogSpawn(const UnitBace& unit, const char* side);
void LogCast(const UnitBace& caster, const Skill& skill, const UnitBace* target);
void LogTarget(const UnitBace& unit, const UnitBace* target);

}  // namespace game
