#pragma once
// The run's records in the event log: its start, each room's battle and clearing, rune offers,
// the portal and the end. Nothing is built unless the log is on. Fields are listed in
// docs/events.md.

#include <span>
#include <string_view>

namespace game {

struct SpawnEnemDate;

void LogRunStart(std::string_view hero, std::string_view friend1, std::string_view friend2);
// `kinds`: the template of every unit of the wave, in draw order.
void LogRoomBattle(int roomLvTotal, int roomLv, int room,
                   std::span<const SpawnEnemDate* const> kinds);
void LogRoomClear(int roomLvTotal, int roomLv, int room);
void LogRuneOffer(std::string_view source, int roomLvTotal);
// `to`: the scene build number loaded, or -1 for a new map in the same scene.
void LogPortal(int from, int to, int roomLvTotal);
void LogGameOver(bool isClear, int roomLvTotal);

}  // namespace game
