#pragma once
// Event log records of the AI and the player's side: a cast the AI decided and a new target
// (a unit joining the fight is LogSpawn of units/unit_event_log.h). Nothing is built unless the
// log is on.

namespace game {

class UnitBace;
struct Skill;

void LogCast(const UnitBace& caster, const Skill& skill, const UnitBace* target);
void LogTarget(const UnitBace& unit, const UnitBace* target);

}  // namespace game
