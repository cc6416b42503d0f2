#pragma once
// Event log records of the AI and the player's side: a cast the AI decided and a new target
// (a unit joining the fight is LogSpawn of units/unit_event_log.h), the auto modes, the hero's
// assignment and the player's skill buttons. Nothing is built unless the log is on.

#include <string_view>

namespace game {

class UnitBace;
struct Skill;

void LogCast(const UnitBace& caster, const Skill& skill, const UnitBace* target);
void LogTarget(const UnitBace& unit, const UnitBace* target);
// The three auto flags after a change; `by` is "toggle", "idle" or "touch".
void LogAuto(bool attackAuto, bool battleAuto, bool allAuto, const char* by);
// A hero was assigned; `friend1`, `friend2` are the chosen companion templates ("" for none).
void LogHero(const UnitBace& hero, bool inLobby, std::string_view friend1,
             std::string_view friend2);
// Skill button `button` (1 to 5) was pressed (`cast`: the press cast the skill) or let go
// (`reason`: "player", "unusable", "time", "hidden"; `cast`: the release cast it).
void LogButtonPress(int button, const Skill& skill, bool cast);
void LogButtonRelease(int button, const Skill& skill, const char* reason, bool cast);

}  // namespace game
