#pragma once
// Event log records of the AI and the player's side: a cast the AI decided and a new target
// (a unit joining the fight is LogSpawn of units/unit_event_log.h), the auto modes and the
// player's skill buttons. Nothing is built unless the log is on.

namespace game {

class UnitBace;
struct Skill;

void LogCast(const UnitBace& caster, const Skill& skill, const UnitBace* target);
void LogTarget(const UnitBace& unit, const UnitBace* target);
// The three auto flags after a change; `by` is "toggle", "idle" or "touch".
void LogAuto(bool attackAuto, bool battleAuto, bool allAuto, const char* by);
// Skill button `button` (1 to 5) was pressed (`cast`: the press cast the skill) or let go
// (`reason`: "player", "unusable", "time", "hidden"; `cast`: the release cast it).
void LogButtonPress(int button, const Skill& skill, bool cast);
void LogButtonRelease(int button, const Skill& skill, const char* reason, bool cast);

}  // namespace game
