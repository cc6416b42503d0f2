#pragma once
// Rune records for the run's event log: offers, takings (with the hero's statistics after each)
// and saves. Nothing is built unless the log is on.

#include <string_view>
#include <vector>

#include "core/enums/unit_name.h"
#include "runes/runes.h"

namespace game {

class UnitBace;
// The hero's nine preset slots after a hero change (0 for an empty slot), and whether they are
// the first play's fixed presets.
void LogRunePresets(UnitName hero, const std::vector<int>& kinds, bool firstPlay);
// The kinds offered in one choice, in row order, where the offer came from and the rooms entered
// in the run by then (-1 outside a run).
void LogRuneOffer(const std::vector<RunesRef>& offers, std::string_view source, int roomLvTotal);
// A rune applied to the hero: from an offer ("offer") or a preset switched on ("preset").
void LogRuneTake(const Runes& rune, int level, std::string_view source);
// The hero's statistics as they stand now.
void LogHeroStats(const UnitBace& hero);
// A rune saved into slot `slot` of the hero's file `file`; `written` false when the file could
// not be written.
void LogRuneSave(std::string_view file, int slot, RuneName kind, bool written);

}  // namespace game
