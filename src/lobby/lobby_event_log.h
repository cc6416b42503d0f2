#pragma once
// Event log records of the lobby: a hero or companion chosen, and the party that leaves for a
// run. Nothing is built unless the log is on.

#include <string_view>

namespace game {

class UnitBace;

// `role` "hero" or "friend"; `slot` the companion slot (0 or 1, -1 for the hero); `returned` the
// unit sent back among the candidates by this pick, or nullptr.
void LogPick(const char* role, const UnitBace& unit, int slot, const UnitBace* returned);
// The hero takes the portal with its companions, `friend1` and `friend2` the chosen companion
// templates ("" for none).
void LogLeavingParty(const UnitBace& hero, std::string_view friend1, std::string_view friend2);

}  // namespace game
