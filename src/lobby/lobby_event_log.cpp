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

}  // namespace game
