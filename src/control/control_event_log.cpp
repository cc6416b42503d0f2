/*
 * Turns control decisions and button presses into named records of the current world's event log.
 * Each function follows the same path: it asks for the open log, returns if there is none, and
 * otherwise writes one record of key and value pairs. The log is asked for on each call and
 * nothing is kept here between calls.
 */
#include "control/control_event_log.h"

#include "platform/scene/world.h"
#include "platform/util/event_log.h"
#include "units/unit_bace.h"
#include "units/unit_event_log.h"

namespace game {

void LogCast(const UnitBace& caster, const Skill& skill, const UnitBace* target) {
  // The early return comes before the labels and texts are built, so a call costs little while
  // logging is off.
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  log->Write("cast", {{"unit", UnitLabel(&caster)},
                      {"skill", ToText(skill.skillName)},
                      {"target", UnitLabel(target)}});
}

void LogTarget(const UnitBace& unit, const UnitBace* target) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  log->Write("target", {{"unit", UnitLabel(&unit)}, {"target", UnitLabel(target)}});
}

void LogAuto(bool attackAuto, bool battleAuto, bool allAuto, const char* by) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  // All three flags go into one record, so a reader need not add up earlier changes.
  log->Write(
      "auto",
      {{"attackAuto", attackAuto}, {"battleAuto", battleAuto}, {"allAuto", allAuto}, {"by", by}});
}

void LogButtonPress(int button, const Skill& skill, bool cast) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  log->Write("button_press",
             {{"button", button}, {"skill", ToText(skill.skillName)}, {"cast", cast}});
}

void LogButtonRelease(int button, const Skill& skill, const char* reason, bool cast) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  // The held time is read from the skill at this moment, so a caller must log the release before
  // resetting nowKeepTime.
  log->Write("button_release", {{"button", button},
                                {"skill", ToText(skill.skillName)},
                                {"held", skill.nowKeepTime},
                                {"reason", reason},
                                {"cast", cast}});
}

}  // namespace game
