/*
 * Writes the HUD's banner, tip and pause lines to the event log of the current world; when no log
 * is open there, a call does nothing, so callers need no check.
 */
#include "ui/hud_event_log.h"

#include "platform/util/event_log.h"

namespace game {

void LogBanner(std::string_view text, int roomLvTotal) {
  if (engine::EventLog* log = engine::EventLog::OpenInCurrentWorld()) {
    log->Write("banner", {{"text", text}, {"roomLvTotal", roomLvTotal}});
  }
}

void LogTip(std::string_view text, bool shown) {
  if (engine::EventLog* log = engine::EventLog::OpenInCurrentWorld()) {
    log->Write("tip", {{"text", text}, {"shown", shown}});
  }
}

void LogPause(bool open) {
  if (engine::EventLog* log = engine::EventLog::OpenInCurrentWorld()) {
    log->Write("pause", {{"open", open}});
  }
}

}  // namespace game
