#pragma once
// The HUD's lines of the event log (docs/events.md): `banner` when the room banner shows or
// changes its text, `tip` when the tip line shows, changes or hides, and `pause` when the option
// screen opens or closes. The settings' `options` line is the game manager's.

#include <string_view>

namespace game {

void LogBanner(std::string_view text, int roomLvTotal);
void LogTip(std::string_view text, bool shown);
void LogPause(bool open);

}  // namespace game
