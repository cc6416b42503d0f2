/*
 * Writes the lobby's picks and the departing party to the event log, doing nothing when no log is
 * open.
 */
#include "lobby/lobby_event_log.h"

#include "platform/util/event_log.h"
#include "units/unit_bace.h"
#include "units/unit_event_log.h"

namespace game {

void LogPick(const char* role, const UnitBace& unit, int slot, const UnitBace* returned) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  log->Write("pick", {{"role", role},
                      {"unit", UnitLabel(&unit)},
                      {"kind", ToText(unit.unitName)},
                      {"slot", slot},
                      {"returned", UnitLabel(returned)}});
}

void LogLeavingParty(const UnitBace& hero, std::string_view friend1, std::string_view friend2) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  engine::EventLog::Fields friends = engine::EventLog::Fields::array();
  // Empty names are left out, so the array holds zero to two entries and a position does not tell
  // the slot: "" and "A" give just ["A"].
  for (std::string_view f : {friend1, friend2}) {
    if (!f.empty()) friends.push_back(f);
  }
  log->Write("hero", {{"unit", UnitLabel(&hero)},
                      {"kind", ToText(hero.unitName)},
                      {"friends", std::move(friends)}});
}

}  // namespace game
